#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/bbs_records.h"
#include "visit/visit.h"

namespace vtr {

// The door's own user file (a board whose BBS keeps its users elsewhere): one caller's record,
// found by name or added, then started for the visit, all under the whole file's lock. A second
// node adding the same caller at that moment waits for the lock and then finds the record.
struct OwnUserLookup {
  enum class Outcome {
    kFound,    // the caller's record, changed by `start` and written back in place
    kAdded,    // a new record, made by `start`, appended at the true end
    kCutShort  // the file ends inside a record: nothing read into the visit, nothing written
  };
  Outcome outcome = Outcome::kFound;
  uint64_t bytes = 0;  // kCutShort: the file's length
};

// `start` gets the record found (nothing for a caller seen for the first time) and gives the
// record to write. On success the visit holds it as its BBS user record, at UserIndex.
OwnUserLookup FindOrAddOwnUser(
    Visit& visit, const std::string& name,
    const std::function<BbsUserRecord(const std::optional<BbsUserRecord>&)>& start);

}  // namespace vtr

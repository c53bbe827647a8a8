#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/bbs_records.h"
#include "visit/visit.h"

namespace vtr {

// The door's own user file (a board whose BBS keeps its users elsewhere): one caller's record,
// found or added, then started for the visit, all under the whole file's lock. A second node
// adding the same caller at that moment waits for the lock and then finds the record.

// Who the drop file says the caller is.
struct OwnUserIdentity {
  std::optional<uint32_t> number;  // the user's number on the board, where the file gives one
  std::string name;                // the name the caller is filed under (DropFileUser::caller_name)
  std::string earlier_name;        // the name earlier versions filed the caller under
};

struct OwnUserLookup {
  enum class Outcome {
    kFound,    // the caller's record, changed by `start` and written back in place
    kAdded,    // a new record, made by `start`, appended at the true end
    kCutShort  // the file ends inside a record: nothing read into the visit, nothing written
  };
  Outcome outcome = Outcome::kFound;
  uint64_t bytes = 0;  // kCutShort: the file's length
};

// The caller's record: the one that carries the caller's number; else one that carries no number
// and the name earlier versions gave the caller, or the caller's name (the caller's from before
// numbers were kept: `start` stamps the number on it). A caller without a number is found by
// either name alone, as before. Two board users never share a record: a record that carries
// another number is never the caller's.
//
// A caller seen for the first time is added under `name`; where another record holds that name
// already (two users of the board with one handle), under the name followed by " #" and the
// caller's number, cut to the record's 36 characters (and " #N-2", " #N-3" ... in the unlikely
// case that one is taken too), so that no two records share a name: the bank's gift finds a
// gambler by it.
//
// `start` gets the record found (nothing for a new caller) and the name a new record takes, and
// gives the record to write. On success the visit holds it as its BBS user record, at UserIndex.
OwnUserLookup FindOrAddOwnUser(
    Visit& visit, const OwnUserIdentity& identity,
    const std::function<BbsUserRecord(const std::optional<BbsUserRecord>&, const std::string&)>&
        start);

// The name a new record takes, given whether a name is already held (pure; see above).
std::string NameForNewRecord(const OwnUserIdentity& identity,
                             const std::function<bool(const std::string&)>& taken);

}  // namespace vtr

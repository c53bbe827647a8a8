#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "common/bbs_records.h"
#include "common/records.h"
#include "platform/files/record_file.h"

namespace vtr {

// A search reads this many bytes at a time, cut down to whole records.
inline constexpr size_t kSearchBlockBytes = 256 * 1024;

// Where a search ended: the index of the record found or, when none was, the number of records
// in the file (the index a new record is appended at).
struct RecordSearch {
  bool found = false;
  uint32_t index = 0;
};

// Whether a record, seen in place in the bytes read, is the one sought.
using RecordMatch = std::function<bool(std::span<const uint8_t> record)>;

// Looks at the records from the first on, read in blocks of whole records, until `matches` takes
// one, and copies that record's bytes into `found` (one record long). A read that fails, or a file
// that ends inside a record, stops the search with run-time error 100 once the whole records
// before it have been looked at, just as reading that record on its own does.
RecordSearch FindRecord(RecordFile& file, size_t record_size, const RecordMatch& matches,
                        std::span<uint8_t> found);

// A search by name: the first record with exactly that name, decoded, and where the search ended.
template <typename Record>
struct NameSearch {
  std::optional<Record> record;
  uint32_t index = 0;  // as RecordSearch::index
};

// The BBS's user file and GAMBLERS.VTR searched by name. Only the record found is decoded.
NameSearch<BbsUserRecord> FindBbsUserNamed(RecordFile& users, std::string_view name);
NameSearch<GamblerRecord> FindGamblerNamed(RecordFile& gamblers, std::string_view name);

}  // namespace vtr

#include "visit/record_search.h"

#include "visit/record_io.h"

namespace vtr {

namespace {

// Whether a record starts at the file's position: a partial last record counts, so that reading
// it stops with the read's run-time error instead of being passed over.
bool RecordLeft(const RecordFile& file, size_t record_size) {
  return uint64_t(file.Position()) * record_size < file.ByteSize();
}

template <typename Record, typename Decode>
NameSearch<Record> SearchByName(RecordFile& file, const std::string& name, Decode decode,
                                bool read_at_least_once) {
  NameSearch<Record> search;
  bool must_read = read_at_least_once;
  while (must_read || RecordLeft(file, Record::kSize)) {
    must_read = false;
    search.record = ReadRecord<Record>(file, search.index, decode);
    if (search.record.Name == name) {
      search.found = true;
      break;
    }
    ++search.index;
  }
  return search;
}

}  // namespace

NameSearch<BbsUserRecord> SearchBbsUsers(RecordFile& users, const std::string& name) {
  NameSearch<BbsUserRecord> search =
      SearchByName<BbsUserRecord>(users, name, DecodeBbsUserRecord, true);
  if (name.find_first_not_of(' ') == std::string::npos) search.found = false;
  return search;
}

NameSearch<GamblerRecord> SearchGamblers(RecordFile& gamblers, const std::string& name) {
  return SearchByName<GamblerRecord>(gamblers, name, DecodeGamblerRecord, false);
}

}  // namespace vtr

#include "visit/record_search.h"

#include <filesystem>
#include <system_error>

#include "visit/data_files.h"
#include "visit/record_io.h"

namespace vtr {

namespace {

// Whether a record starts at the file's position: a partial last record counts, so that reading
// it stops with the read's run-time error instead of being passed over.
bool RecordLeft(const RecordFile& file, const std::filesystem::path& path, size_t record_size) {
  std::error_code error;
  uint64_t bytes = std::filesystem::file_size(path, error);
  if (error) return !file.AtEnd();
  return uint64_t(file.Position()) * record_size < bytes;
}

template <typename Record, typename Decode>
NameSearch<Record> SearchByName(RecordFile& file, const std::filesystem::path& path,
                                const std::string& name, Decode decode, bool read_at_least_once) {
  NameSearch<Record> search;
  bool must_read = read_at_least_once;
  while (must_read || RecordLeft(file, path, Record::kSize)) {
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

NameSearch<BbsUserRecord> SearchBbsUsers(const Visit& visit, RecordFile& users,
                                         const std::string& name) {
  NameSearch<BbsUserRecord> search = SearchByName<BbsUserRecord>(
      users, visit.BbsFile(visit.setup.BbsUserPath), name, DecodeBbsUserRecord, true);
  if (name.find_first_not_of(' ') == std::string::npos) search.found = false;
  return search;
}

NameSearch<GamblerRecord> SearchGamblers(const Visit& visit, RecordFile& gamblers,
                                         const std::string& name) {
  return SearchByName<GamblerRecord>(gamblers, visit.CasinoFile(kGamblersFileName), name,
                                     DecodeGamblerRecord, false);
}

}  // namespace vtr

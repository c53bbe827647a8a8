#pragma once

#include <cstdint>
#include <string>

#include "common/bbs_records.h"
#include "common/records.h"
#include "platform/record_file.h"

namespace vtr {

// What a search of a record file by name came to: the record's number and the record itself, or,
// when no record carries the name, the number of records read (the end of the file) and the last
// record read.
template <typename Record>
struct NameSearch {
  bool found = false;
  uint32_t index = 0;
  Record record;
};

// The BBS user file, open from its first record, read until a record carries `name` (compared
// byte for byte, length included) or the file ends. The file is read at least once, so an empty
// user file stops with the read's run-time error. A name that is nothing but blanks is nobody's.
NameSearch<BbsUserRecord> SearchBbsUsers(RecordFile& users, const std::string& name);
// GAMBLERS.VTR, open from its first record, read the same way; an empty file holds no gambler.
NameSearch<GamblerRecord> SearchGamblers(RecordFile& gamblers, const std::string& name);

}  // namespace vtr

/*
 * Scans a record file from the front for the first record that a predicate accepts, testing the
 * raw bytes in the block. The searches by name are built on that scan: their predicate takes just
 * the name out of a record. The full decode runs once, on the bytes copied out for the match.
 */
#include "store/record_search.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/process/errors.h"

namespace vtr {

RecordSearch FindRecord(RecordFile& file, size_t record_size, const RecordMatch& matches,
                        std::span<uint8_t> found) {
  const size_t records_per_block = std::max<size_t>(1, kSearchBlockBytes / record_size);
  std::vector<uint8_t> block(records_per_block * record_size);
  uint32_t index = 0;
  for (;;) {
    IoResult read = file.ReadRecords(index, block);
    const std::span<const uint8_t> bytes(block.data(), read.bytes);
    // index moves on with at, so it counts records across blocks: it is both the place of a match
    // and the record the next block starts at.
    for (size_t at = 0; at + record_size <= bytes.size(); at += record_size, ++index) {
      std::span<const uint8_t> record = bytes.subspan(at, record_size);
      if (matches(record)) {
        std::copy(record.begin(), record.end(), found.begin());
        return {true, index};
      }
    }
    // Tested after the loop, so a match ahead of the failure still wins. With 100-byte records,
    // 250 bytes read means two records are tested before the error is raised.
    if (read.error != 0 || read.bytes % record_size != 0) {
      RaiseFileError(dos_error::kReadPastEnd, file.path().string());
    }
    // A file that ends exactly at the end of a block takes one more read, of no bytes, to get
    // here.
    if (read.bytes < block.size()) return {false, index};  // the end of the file
  }
}

namespace {

template <typename Record, typename Name, typename Decode>
NameSearch<Record> FindNamed(RecordFile& file, std::string_view name, Name name_of, Decode decode) {
  std::array<uint8_t, Record::kSize> bytes;
  RecordSearch search = FindRecord(
      file, Record::kSize,
      [&](std::span<const uint8_t> record) {
        return name_of(std::span<const uint8_t, Record::kSize>(record.data(), Record::kSize)) ==
               name;
      },
      bytes);
  NameSearch<Record> result;
  result.index = search.index;
  if (search.found) result.record = decode(std::span<const uint8_t, Record::kSize>(bytes));
  return result;
}

}  // namespace

NameSearch<BbsUserRecord> FindBbsUserNamed(RecordFile& users, std::string_view name) {
  return FindNamed<BbsUserRecord>(users, name, BbsUserName, DecodeBbsUserRecord);
}

NameSearch<GamblerRecord> FindGamblerNamed(RecordFile& gamblers, std::string_view name) {
  return FindNamed<GamblerRecord>(gamblers, name, GamblerName, DecodeGamblerRecord);
}

}  // namespace vtr

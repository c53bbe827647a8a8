#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/files/record_file.h"

namespace vtr {

// One record of a record file, decoded or encoded whole.
template <typename Record, typename Decode>
Record ReadRecord(RecordFile& file, uint32_t index, Decode decode) {
  std::array<uint8_t, Record::kSize> bytes;
  file.Seek(index);
  file.Read(bytes);
  return decode(std::span<const uint8_t, Record::kSize>(bytes));
}

template <typename Record>
void WriteRecord(RecordFile& file, uint32_t index, const Record& record) {
  auto bytes = Encode(record);
  file.Seek(index);
  file.Write(bytes);
}

}  // namespace vtr

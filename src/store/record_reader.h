#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/files/record_file.h"

namespace vtr {

// A list is read this many bytes at a time, cut down to whole records.
inline constexpr size_t kListBlockBytes = 64 * 1024;

// Reads a record file from its first record on, a block of whole records per read, and hands the
// records out one at a time; the file's length is never asked. Only whole records count: a partly
// written last record (another node in the middle of appending it) is left out. A failing read
// raises run-time error 100, as reading that record on its own does.
class RecordReader final {
 public:
  RecordReader(RecordFile& file, size_t record_size, size_t block_bytes = kListBlockBytes);

  // The next record's bytes, valid until the next call; empty at the end of the file.
  std::span<const uint8_t> Next();
  // Whether another record follows; reads the next block when this one is used up.
  bool HasNext();

 private:
  RecordFile& file_;
  size_t record_size_;
  std::vector<uint8_t> block_;
  size_t filled_ = 0;  // whole records' bytes in the block
  size_t at_ = 0;      // where the next record starts in the block
  uint32_t next_block_record_ = 0;
  bool ended_ = false;
};

}  // namespace vtr

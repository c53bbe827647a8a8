/*
 * Keeps one buffer of whole records and lends them out in place: HasNext does the reading, while
 * Next moves a cursor through what was read, so a caller can loop on Next alone until it gets an
 * empty span.
 */
#include "store/record_reader.h"

#include <algorithm>

#include "platform/process/errors.h"

namespace vtr {

RecordReader::RecordReader(RecordFile& file, size_t record_size, size_t block_bytes)
    : file_(file),
      record_size_(record_size),
      block_(std::max<size_t>(1, block_bytes / record_size) * record_size) {}

bool RecordReader::HasNext() {
  if (at_ < filled_) return true;
  if (ended_) return false;
  IoResult read = file_.ReadRecords(next_block_record_, block_);
  if (read.error != 0) RaiseFileError(dos_error::kReadPastEnd, file_.path().string());
  // With 128-byte records, 300 bytes read leave filled_ at 256: two records are handed out and the
  // last 44 bytes are ignored.
  filled_ = read.bytes - read.bytes % record_size_;
  at_ = 0;
  next_block_record_ += static_cast<uint32_t>(filled_ / record_size_);
  // A short block is the end of the file: asking again would only find nothing.
  ended_ = read.bytes < block_.size();
  return filled_ > 0;
}

std::span<const uint8_t> RecordReader::Next() {
  if (!HasNext()) return {};
  std::span<const uint8_t> record(block_.data() + at_, record_size_);
  at_ += record_size_;
  return record;
}

}  // namespace vtr

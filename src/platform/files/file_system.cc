/*
 * Both loops turn partial transfers into whole ones by resuming after the bytes already moved; an
 * empty span succeeds without touching the file.
 */
#include "platform/files/file_system.h"

#include <cerrno>

namespace vtr {

IoResult ReadFully(FileHandle& file, uint64_t offset, std::span<uint8_t> bytes) {
  IoResult total;
  while (total.bytes < bytes.size()) {
    // If 60 of 100 bytes at offset 200 arrive, the next call asks for 40 at 260.
    IoResult step = file.ReadAt(offset + total.bytes, bytes.subspan(total.bytes));
    if (step.error != 0) return {total.bytes, step.error};
    if (step.bytes == 0) break;  // the end of the file
    total.bytes += step.bytes;
  }
  return total;
}

IoResult WriteFully(FileHandle& file, uint64_t offset, std::span<const uint8_t> bytes) {
  IoResult total;
  while (total.bytes < bytes.size()) {
    IoResult step = file.WriteAt(offset + total.bytes, bytes.subspan(total.bytes));
    if (step.error != 0) return {total.bytes, step.error};
    // Without this return the loop would never end, as the total would not grow.
    if (step.bytes == 0) return {total.bytes, ENOSPC};
    total.bytes += step.bytes;
  }
  return total;
}

}  // namespace vtr

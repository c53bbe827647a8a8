#include "setup/record_store.h"

#include <cstring>
#include <utility>

#include "platform/process/errors.h"
#include "setup/setup_file.h"

namespace vtr {

namespace {

// The bytes from `begin` up to `end` of the record.
struct ByteRange {
  size_t begin = 0;
  size_t end = 0;
};

std::string ReasonOf(int error) {
  if (error == kNotARegularFile) return "not a regular file";
  // The door folder's own files are opened without following a link in their place.
  if (error == ELOOP) return "a symbolic link, not a file";
  return std::strerror(error);
}

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& what, int error,
                       int exit_code, bool partly_written = false) {
  throw SetupFileError(what + " " + path.string() + ": " + ReasonOf(error), exit_code,
                       partly_written);
}

// The stretches of bytes in which `wanted` differs from `now`.
std::vector<ByteRange> ChangedRanges(std::span<const uint8_t> now,
                                     std::span<const uint8_t> wanted) {
  std::vector<ByteRange> ranges;
  for (size_t i = 0; i < now.size(); ++i) {
    if (now[i] == wanted[i]) continue;
    if (ranges.empty() || ranges.back().end != i) ranges.push_back({i, i});
    ranges.back().end = i + 1;
  }
  return ranges;
}

// What WriteRanges wrote: the ranges, or the part of the last one, and the error it stopped at.
struct Written {
  std::vector<ByteRange> ranges;
  int error = 0;
};

// Writes the ranges of `bytes` over the same places of the file, in order, up to a failure.
Written WriteRanges(FileHandle& file, std::span<const uint8_t> bytes,
                    const std::vector<ByteRange>& ranges) {
  Written written;
  for (ByteRange range : ranges) {
    std::span<const uint8_t> part = bytes.subspan(range.begin, range.end - range.begin);
    IoResult result = WriteFully(file, range.begin, part);
    if (result.bytes > 0) written.ranges.push_back({range.begin, range.begin + result.bytes});
    if (result.error != 0) {
      written.error = result.error;
      break;
    }
  }
  return written;
}

}  // namespace

std::unique_ptr<FileHandle> OpenRecordFile(FileSystem& files, const RecordFile& record) {
  FileSystem::Opened opened = record.place == RecordPlace::kOwnFile
                                  ? files.Open(OwnFile(record.path), OpenMode::kReadWrite)
                                  : files.Open(record.path, OpenMode::kReadWrite);
  if (!opened.file) Fail(record.path, "cannot open", opened.error, DosErrorFromErrno(opened.error));
  return std::move(opened.file);
}

std::vector<uint8_t> ReadRecordBytes(FileHandle& file, const RecordFile& record) {
  std::vector<uint8_t> bytes(record.size);
  IoResult read = ReadFully(file, 0, bytes);
  if (read.error != 0) Fail(record.path, "cannot read", read.error, DosErrorFromErrno(read.error));
  if (read.bytes < bytes.size()) {
    throw SetupFileError(record.path.string() + " is " + std::to_string(read.bytes) +
                             " bytes long, shorter than " + record.record_name + " of " +
                             std::to_string(record.size) + " bytes",
                         dos_error::kReadPastEnd);
  }
  return bytes;
}

void StoreRecordEdits(FileSystem& files, const RecordFile& record,
                      const std::function<void(std::span<uint8_t>)>& edit) {
  std::unique_ptr<FileHandle> file = OpenRecordFile(files, record);
  // The door writes its records under the same lock: its write and this read-modify-write never
  // cross. Where there are no locks the file is saved without (closing releases it).
  (void)file->Lock(0, record.size);
  const std::vector<uint8_t> now = ReadRecordBytes(*file, record);
  std::vector<uint8_t> wanted = now;
  edit(wanted);
  Written written = WriteRanges(*file, wanted, ChangedRanges(now, wanted));
  if (written.error != 0) {
    // A failed save leaves the file as it was found: what the failed save wrote goes back.
    bool put_back = WriteRanges(*file, now, written.ranges).error == 0;
    Fail(record.path, "cannot write", written.error, dos_error::kDiskWrite, !put_back);
  }
  // Saved means on the disk itself: a power cut after the SysOp is told so keeps the changes.
  if (int error = file->Sync(); error != 0) {
    (void)file->Close();
    Fail(record.path, "cannot write", error, dos_error::kDiskWrite, /*partly_written=*/true);
  }
  // A late write error shows only here.
  if (int error = file->Close(); error != 0) {
    Fail(record.path, "cannot write", error, dos_error::kDiskWrite);
  }
}

}  // namespace vtr

#include "setup/setup_file.h"

#include <array>
#include <cstring>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/errors.h"

namespace vtr {

namespace {

using RecordBytes = std::array<uint8_t, SetupRecord::kSize>;

// The bytes from `begin` up to `end` of the record.
struct ByteRange {
  size_t begin = 0;
  size_t end = 0;
};

std::string ReasonOf(int error) {
  if (error == kNotARegularFile) return "not a regular file";
  // The file is opened without following a link in its place.
  if (error == ELOOP) return "a symbolic link, not a file";
  return std::strerror(error);
}

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& what, int error,
                       int exit_code, bool partly_written = false) {
  throw SetupFileError(what + " " + path.string() + ": " + ReasonOf(error), exit_code,
                       partly_written);
}

std::unique_ptr<FileHandle> OpenForWriting(FileSystem& files, const std::filesystem::path& path) {
  FileSystem::Opened opened = files.Open(OwnFile(path), OpenMode::kReadWrite);
  if (!opened.file) Fail(path, "cannot open", opened.error, DosErrorFromErrno(opened.error));
  return std::move(opened.file);
}

// Record 0 as the file holds it now.
RecordBytes ReadSetupBytes(FileHandle& file, const std::filesystem::path& path) {
  RecordBytes bytes{};
  IoResult read = ReadFully(file, 0, bytes);
  if (read.error != 0) Fail(path, "cannot read", read.error, DosErrorFromErrno(read.error));
  if (read.bytes < bytes.size()) {
    throw SetupFileError(path.string() + " is " + std::to_string(read.bytes) +
                             " bytes long, shorter than a setup record of " +
                             std::to_string(SetupRecord::kSize) + " bytes",
                         dos_error::kReadPastEnd);
  }
  return bytes;
}

// The record as the file holds it now with the bytes that the edits changed. The edits are
// found by comparing the encodings of the edited record and of the record as it was read:
// encoding alone would also tidy what decoding tidied (a text's length byte beyond the field's
// capacity reads as the capacity), so every byte no edit changed comes from the file.
RecordBytes WithEdits(RecordBytes now, const SetupRecord& setup) {
  RecordBytes edited = Encode(setup);
  RecordBytes unedited = Encode(DecodeSetupRecord(setup.raw));
  for (size_t i = 0; i < now.size(); ++i) {
    if (edited[i] != unedited[i]) now[i] = edited[i];
  }
  return now;
}

// The stretches of bytes in which `wanted` differs from `now`.
std::vector<ByteRange> ChangedRanges(const RecordBytes& now, const RecordBytes& wanted) {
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
Written WriteRanges(FileHandle& file, const RecordBytes& bytes,
                    const std::vector<ByteRange>& ranges) {
  Written written;
  for (ByteRange range : ranges) {
    std::span<const uint8_t> part(bytes.data() + range.begin, range.end - range.begin);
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

SetupRecord LoadSetupFile(FileSystem& files, const std::filesystem::path& path) {
  std::unique_ptr<FileHandle> file = OpenForWriting(files, path);
  return DecodeSetupRecord(ReadSetupBytes(*file, path));
}

void StoreSetupFile(FileSystem& files, const std::filesystem::path& path,
                    const SetupRecord& setup) {
  std::unique_ptr<FileHandle> file = OpenForWriting(files, path);
  // The door records a new weekday under the same record lock: its write and this read-modify-
  // write never cross. Where there are no locks the file is saved without (closing releases it).
  (void)file->Lock(0, SetupRecord::kSize);
  RecordBytes now = ReadSetupBytes(*file, path);
  RecordBytes wanted = WithEdits(now, setup);
  Written written = WriteRanges(*file, wanted, ChangedRanges(now, wanted));
  if (written.error != 0) {
    // A failed save leaves the file as it was found: what the failed save wrote goes back.
    bool put_back = WriteRanges(*file, now, written.ranges).error == 0;
    Fail(path, "cannot write", written.error, dos_error::kDiskWrite, !put_back);
  }
  // Saved means on the disk itself: a power cut after the SysOp is told so keeps the changes.
  if (int error = file->Sync(); error != 0) {
    (void)file->Close();
    Fail(path, "cannot write", error, dos_error::kDiskWrite, /*partly_written=*/true);
  }
  // A late write error shows only here.
  if (int error = file->Close(); error != 0) {
    Fail(path, "cannot write", error, dos_error::kDiskWrite);
  }
}

}  // namespace vtr

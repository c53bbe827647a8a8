#include "platform/files/record_file.h"

#include <cerrno>
#include <stdexcept>
#include <utility>

#include "platform/process/errors.h"

namespace vtr {
namespace {

// The run-time error of a failed open: a missing file is error 2 only when its folder exists.
int OpenErrorCode(FileSystem& files, const std::filesystem::path& path, int error_number) {
  if (error_number == ENOENT) {
    std::filesystem::path folder = path.parent_path();
    if (!folder.empty() && !files.IsFolder(folder)) return dos_error::kPathNotFound;
    return dos_error::kFileNotFound;
  }
  return DosErrorFromErrno(error_number);
}

// The errors that close reports for a write that failed late (a full disk over the network).
bool IsLateWriteError(int error_number) {
  return error_number == EIO || error_number == ENOSPC || error_number == EDQUOT;
}

// The errors of a file system that keeps no record locks (some network disks): the file is used
// without them.
bool LocksUnsupported(int error_number) {
  return error_number == ENOLCK || error_number == EOPNOTSUPP || error_number == EINVAL;
}

}  // namespace

RecordFile RecordFile::Open(FileSystem& files, const std::filesystem::path& path,
                            size_t record_size, Links links) {
  FileSystem::Opened opened = files.Open(path, OpenMode::kReadWrite, links);
  if (!opened.file) RaiseFileError(OpenErrorCode(files, path, opened.error), path.string());
  return RecordFile(std::move(opened.file), record_size, path);
}

std::optional<RecordFile> RecordFile::TryOpen(FileSystem& files, const std::filesystem::path& path,
                                              size_t record_size, Links links) {
  FileSystem::Opened opened = files.Open(path, OpenMode::kReadWrite, links);
  if (!opened.file) return std::nullopt;
  return RecordFile(std::move(opened.file), record_size, path);
}

RecordFile RecordFile::Create(FileSystem& files, const std::filesystem::path& path,
                              size_t record_size, Links links) {
  FileSystem::Opened opened = files.Open(path, OpenMode::kCreate, links);
  if (!opened.file) {
    // Creating can only miss the folder, never the file.
    int code = opened.error == ENOENT ? dos_error::kPathNotFound
                                      : OpenErrorCode(files, path, opened.error);
    RaiseFileError(code, path.string());
  }
  return RecordFile(std::move(opened.file), record_size, path);
}

RecordFile::RecordFile(std::unique_ptr<FileHandle> file, size_t record_size,
                       std::filesystem::path path)
    : file_(std::move(file)), path_(std::move(path)), record_size_(record_size) {
  if (record_size_ == 0) throw std::invalid_argument("a record file needs a record size");
}

void RecordFile::Fail(int code, RaiseSite where) const {
  RaiseFileError(code, path_.string(), where);
}

void RecordFile::RequireOpen() const {
  if (!file_) Fail(dos_error::kFileNotOpen);
}

void RecordFile::Seek(uint32_t record) {
  RequireOpen();
  // As on DOS, a position past the end is allowed; reading there fails, writing extends the file.
  position_ = record;
}

void RecordFile::Read(std::span<uint8_t> record) {
  RequireOpen();
  if (record.size() != record_size_) throw std::invalid_argument("record of the wrong size");
  IoResult read = ReadFully(*file_, uint64_t(position_) * record_size_, record);
  // The end of the file or a read error.
  if (read.bytes < record.size()) Fail(dos_error::kReadPastEnd);
  ++position_;
}

IoResult RecordFile::ReadRecords(uint32_t first, std::span<uint8_t> bytes) {
  RequireOpen();
  return ReadFully(*file_, uint64_t(first) * record_size_, bytes);
}

void RecordFile::Write(std::span<const uint8_t> record, std::span<const uint8_t> previous) {
  RequireOpen();
  if (record.size() != record_size_) throw std::invalid_argument("record of the wrong size");
  if (!previous.empty() && previous.size() != record_size_) {
    throw std::invalid_argument("previous record of the wrong size");
  }
  uint64_t offset = uint64_t(position_) * record_size_;
  IoResult written = WriteFully(*file_, offset, record);
  if (written.error != 0) {
    uint64_t length = 0;
    if (written.bytes > 0 && file_->Size(length) == 0) {
      if (length == offset + written.bytes) {
        // The file ends just where the failed write stopped, so the write was appending: the
        // part it wrote goes again, and the file still ends with a whole record.
        file_->Truncate(offset);
      } else if (!previous.empty()) {
        // Written in place in part: the old bytes go back where the new ones began (as far as
        // the disk still takes them).
        WriteFully(*file_, offset, previous.first(written.bytes));
      }
    }
    Fail(dos_error::kDiskWrite);  // disk full or a write error
  }
  ++position_;
}

void RecordFile::Lock(uint32_t first, uint32_t count) {
  RequireOpen();
  int error = file_->Lock(uint64_t(first) * record_size_, uint64_t(count) * record_size_);
  if (error == ETIMEDOUT || error == EINTR) RaiseLockUnavailable();
  if (error != 0 && !LocksUnsupported(error)) Fail(DosErrorFromErrno(error));
}

void RecordFile::Unlock(uint32_t first, uint32_t count) {
  RequireOpen();
  file_->Unlock(uint64_t(first) * record_size_, uint64_t(count) * record_size_);
}

void RecordFile::Sync() {
  RequireOpen();
  int error = file_->Sync();
  // EINVAL and EROFS: a file that cannot be synchronised (no disk behind it) has nothing to wait
  // for.
  if (error != 0 && error != EINVAL && error != EROFS) Fail(dos_error::kDiskWrite);
}

uint64_t RecordFile::ByteSize() const {
  RequireOpen();
  uint64_t bytes = 0;
  int error = file_->Size(bytes);
  if (error != 0) Fail(DosErrorFromErrno(error));
  return bytes;
}

uint32_t RecordFile::Size() const { return static_cast<uint32_t>(ByteSize() / record_size_); }

bool RecordFile::AtEnd() const { return position_ >= Size(); }

void RecordFile::Truncate() {
  RequireOpen();
  if (file_->Truncate(0) != 0) Fail(dos_error::kDiskWrite);
  position_ = 0;
}

RecordLock::RecordLock(RecordFile& file, uint32_t first, uint32_t count)
    : file_(file), first_(first), count_(count) {
  file_.Lock(first_, count_);
}

RecordLock::~RecordLock() {
  if (file_.IsOpen()) file_.Unlock(first_, count_);
}

void RecordFile::Close() {
  RequireOpen();
  std::unique_ptr<FileHandle> file = std::move(file_);
  // A late write error shows only here; the file is closed either way.
  if (IsLateWriteError(file->Close())) Fail(dos_error::kDiskWrite);
}

}  // namespace vtr

#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <source_location>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/errors.h"

namespace vtr {
namespace {

// The run-time error of a failed open: a missing file is error 2 only when its folder exists.
int OpenErrorCode(const std::filesystem::path& path, int error_number) {
  if (error_number == ENOENT) {
    std::error_code ignored;
    std::filesystem::path folder = path.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
      return dos_error::kPathNotFound;
    }
    return dos_error::kFileNotFound;
  }
  return DosErrorFromErrno(error_number);
}

// Opens read/write without locks, so that the other nodes may have the file open at once.
int OpenShared(const std::filesystem::path& path, int extra_flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | extra_flags, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

off_t OffsetOf(uint32_t record, size_t record_size) {
  return static_cast<off_t>(record) * static_cast<off_t>(record_size);
}

}  // namespace

RecordFile RecordFile::Open(const std::filesystem::path& path, size_t record_size) {
  int fd = OpenShared(path, 0);
  if (fd < 0) RaiseRunTimeError(OpenErrorCode(path, errno));
  return RecordFile(fd, record_size);
}

std::optional<RecordFile> RecordFile::TryOpen(const std::filesystem::path& path,
                                              size_t record_size) {
  int fd = OpenShared(path, 0);
  if (fd < 0) return std::nullopt;
  return RecordFile(fd, record_size);
}

RecordFile RecordFile::Create(const std::filesystem::path& path, size_t record_size) {
  int fd = OpenShared(path, O_CREAT | O_TRUNC);
  if (fd < 0) {
    // Creating can only miss the folder, never the file.
    int code = errno == ENOENT ? dos_error::kPathNotFound : OpenErrorCode(path, errno);
    RaiseRunTimeError(code);
  }
  return RecordFile(fd, record_size);
}

RecordFile::RecordFile(int fd, size_t record_size) : fd_(fd), record_size_(record_size) {
  if (record_size_ == 0) {
    ::close(fd_);
    throw std::invalid_argument("a record file needs a record size");
  }
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      record_size_(other.record_size_),
      position_(other.position_) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    record_size_ = other.record_size_;
    position_ = other.position_;
  }
  return *this;
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

void RecordFile::RequireOpen() const {
  if (fd_ < 0) RaiseRunTimeError(dos_error::kFileNotOpen);
}

void RecordFile::Seek(uint32_t record) {
  RequireOpen();
  // As on DOS, a position past the end is allowed; reading there fails, writing extends the file.
  position_ = record;
}

void RecordFile::Read(std::span<uint8_t> record) {
  RequireOpen();
  if (record.size() != record_size_) throw std::invalid_argument("record of the wrong size");
  off_t offset = OffsetOf(position_, record_size_);
  size_t done = 0;
  while (done < record.size()) {
    ssize_t n = ::pread(fd_, record.data() + done, record.size() - done, offset + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) RaiseRunTimeError(dos_error::kReadPastEnd);  // end of file or a read error
    done += static_cast<size_t>(n);
  }
  ++position_;
}

void RecordFile::Write(std::span<const uint8_t> record) {
  RequireOpen();
  if (record.size() != record_size_) throw std::invalid_argument("record of the wrong size");
  off_t offset = OffsetOf(position_, record_size_);
  size_t done = 0;
  while (done < record.size()) {
    ssize_t n = ::pwrite(fd_, record.data() + done, record.size() - done, offset + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) RaiseRunTimeError(dos_error::kDiskWrite);  // disk full or a write error
    done += static_cast<size_t>(n);
  }
  ++position_;
}

uint32_t RecordFile::Size() const {
  RequireOpen();
  struct stat status {};
  if (::fstat(fd_, &status) != 0) RaiseRunTimeError(DosErrorFromErrno(errno));
  return static_cast<uint32_t>(static_cast<uint64_t>(status.st_size) / record_size_);
}

bool RecordFile::AtEnd() const { return position_ >= Size(); }

void RecordFile::Truncate() {
  RequireOpen();
  int result;
  do {
    result = ::ftruncate(fd_, 0);
  } while (result != 0 && errno == EINTR);
  if (result != 0) RaiseRunTimeError(dos_error::kDiskWrite);
  position_ = 0;
}

void RecordFile::Close() {
  RequireOpen();
  int fd = std::exchange(fd_, -1);
  // A late write error (a full disk over the network) shows only here. The descriptor is gone
  // either way, so no retry on EINTR.
  if (::close(fd) != 0 && errno == EIO) RaiseRunTimeError(dos_error::kDiskWrite);
}

}  // namespace vtr

#include "platform/files/posix_file_system.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/files/lock_wait.h"
#include "platform/files/user_names.h"

namespace vtr {
namespace {

class PosixFile final : public FileHandle {
 public:
  PosixFile(int fd, bool append) : fd_(fd), append_(append) {}
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;
  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  IoResult ReadAt(uint64_t offset, std::span<uint8_t> bytes) override {
    return Repeated([&] { return ::pread(fd_, bytes.data(), bytes.size(), off_t(offset)); });
  }

  IoResult WriteAt(uint64_t offset, std::span<const uint8_t> bytes) override {
    // Linux's pwrite appends on an O_APPEND descriptor anyway; write says so plainly.
    if (append_) return Repeated([&] { return ::write(fd_, bytes.data(), bytes.size()); });
    return Repeated([&] { return ::pwrite(fd_, bytes.data(), bytes.size(), off_t(offset)); });
  }

  int Size(uint64_t& bytes) override {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) return errno;
    bytes = static_cast<uint64_t>(status.st_size);
    return 0;
  }

  int Truncate(uint64_t length) override {
    int result;
    do {
      result = ::ftruncate(fd_, off_t(length));
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
  }

  int Lock(uint64_t offset, uint64_t length) override {
    int error = TryLock(offset, length);
    if (error != EAGAIN) return error;
    return WaitForLock(fd_, Range(F_WRLCK, offset, length));
  }

  int TryLock(uint64_t offset, uint64_t length) override {
    int error = LockCall(F_SETLK, F_WRLCK, offset, length);
    return error == EACCES ? EAGAIN : error;
  }

  int Unlock(uint64_t offset, uint64_t length) override {
    return LockCall(F_SETLK, F_UNLCK, offset, length);
  }

  int Sync() override {
    int result;
    do {
      result = ::fdatasync(fd_);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
  }

  int Close() override {
    // The descriptor is gone even when close fails, so an interrupted close is not repeated.
    int result = ::close(std::exchange(fd_, -1));
    return result == 0 || errno == EINTR ? 0 : errno;
  }

 private:
  template <typename Call>
  static IoResult Repeated(Call call) {
    ssize_t n;
    do {
      n = call();
    } while (n < 0 && errno == EINTR);
    if (n < 0) return {0, errno};
    return {static_cast<size_t>(n), 0};
  }

  static struct flock Range(short type, uint64_t offset, uint64_t length) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = off_t(offset);
    range.l_len = off_t(length);
    return range;
  }

  // Calls that do not wait (taking a free lock, releasing one).
  int LockCall(int command, short type, uint64_t offset, uint64_t length) {
    struct flock range = Range(type, offset, length);
    int result;
    do {
      result = ::fcntl(fd_, command, &range);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
  }

  int fd_;
  bool append_;
};

int FlagsOf(OpenMode mode) {
  switch (mode) {
    case OpenMode::kRead:
      return O_RDONLY;
    case OpenMode::kReadWrite:
      return O_RDWR;
    case OpenMode::kCreate:
      return O_RDWR | O_CREAT | O_TRUNC;
    case OpenMode::kAppend:
      return O_WRONLY | O_APPEND | O_CREAT;
  }
  return O_RDONLY;
}

// Only a regular file is a file of records or a log: a folder is refused as the system refuses to
// write one, anything else (a FIFO, a device, a socket) as not a regular file. 0 or the errno.
int RequireRegularFile(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return errno;
  if (S_ISREG(info.st_mode)) return 0;
  return S_ISDIR(info.st_mode) ? EISDIR : kNotARegularFile;
}

// The descriptor blocks again: reads and writes of a regular file wait for the disk as usual.
int ClearNonBlocking(int fd) {
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return errno;
  return 0;
}

}  // namespace

FileSystem::Opened PosixFileSystem::Open(const std::filesystem::path& path, OpenMode mode,
                                         Links links) {
  const int no_link = links == Links::kRefuse ? O_NOFOLLOW : 0;
  int fd;
  do {
    // Without blocking, so that a FIFO or a device at the path cannot hold the open up waiting
    // for its other end; it is refused below. 0666: the umask decides, as for every file the
    // BBS's programs create.
    fd = ::open(path.c_str(), FlagsOf(mode) | no_link | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return {nullptr, errno};
  int error = RequireRegularFile(fd);
  if (error == 0) error = ClearNonBlocking(fd);
  if (error != 0) {
    ::close(fd);
    return {nullptr, error};
  }
  return {std::make_unique<PosixFile>(fd, mode == OpenMode::kAppend), 0};
}

bool PosixFileSystem::Exists(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

int PosixFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::Remove(const std::filesystem::path& path) {
  return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

bool PosixFileSystem::IsFolder(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

std::optional<std::filesystem::path> PosixFileSystem::CurrentFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  if (error || folder.empty()) return std::nullopt;
  return folder;
}

std::optional<FileOwnership> PosixFileSystem::OwnershipOf(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
  return FileOwnership{UserName(status.st_uid), GroupName(status.st_gid),
                       uint32_t(status.st_mode & 07777), S_ISLNK(status.st_mode)};
}

std::string PosixFileSystem::AccessedAs() { return ProcessIdentity(); }

void IgnoreFileSizeLimitSignal() { ::signal(SIGXFSZ, SIG_IGN); }

}  // namespace vtr

#include "setup/setup_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/errors.h"

namespace vtr {

namespace {

// An open file descriptor, closed on every way out.
class OpenFile {
 public:
  OpenFile(const std::filesystem::path& path, int flags)
      : fd_(::open(path.c_str(), flags | O_CLOEXEC)) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  int fd() const { return fd_; }
  // Closes now and tells whether the close went well (a late write error shows here).
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& what, int error,
                       int exit_code) {
  throw SetupFileError(what + " " + path.string() + ": " + std::strerror(error), exit_code);
}

// Reads up to `bytes.size()` bytes from the start of the file; gives the number read.
size_t ReadFromStart(int fd, std::span<uint8_t> bytes, int& error) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      return done;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

// Writes the bytes over the start of the file; gives 0, or the system's error number.
int WriteAtStart(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<size_t>(n);
  }
  return 0;
}

// The record as it was read with the bytes that the edits changed. Encoding alone would also
// tidy what decoding tidied (a text's length byte beyond the field's capacity reads as the
// capacity); this way every byte no edit changed is written back exactly as it was read.
std::array<uint8_t, SetupRecord::kSize> BytesToWrite(const SetupRecord& setup) {
  std::array<uint8_t, SetupRecord::kSize> edited = Encode(setup);
  std::array<uint8_t, SetupRecord::kSize> unedited = Encode(DecodeSetupRecord(setup.raw));
  std::array<uint8_t, SetupRecord::kSize> bytes = setup.raw;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (edited[i] != unedited[i]) bytes[i] = edited[i];
  }
  return bytes;
}

}  // namespace

SetupRecord LoadSetupFile(const std::filesystem::path& path) {
  OpenFile file(path, O_RDWR);
  if (file.fd() < 0) Fail(path, "cannot open", errno, DosErrorFromErrno(errno));
  std::array<uint8_t, SetupRecord::kSize> bytes{};
  int error = 0;
  size_t read = ReadFromStart(file.fd(), bytes, error);
  if (error != 0) Fail(path, "cannot read", error, DosErrorFromErrno(error));
  if (read < bytes.size()) {
    throw SetupFileError(path.string() + " is " + std::to_string(read) +
                             " bytes long, shorter than a setup record of " +
                             std::to_string(SetupRecord::kSize) + " bytes",
                         dos_error::kReadPastEnd);
  }
  return DecodeSetupRecord(bytes);
}

void StoreSetupFile(const std::filesystem::path& path, const SetupRecord& setup) {
  OpenFile file(path, O_WRONLY);
  if (file.fd() < 0) Fail(path, "cannot open", errno, DosErrorFromErrno(errno));
  std::array<uint8_t, SetupRecord::kSize> bytes = BytesToWrite(setup);
  if (int error = WriteAtStart(file.fd(), bytes); error != 0) {
    Fail(path, "cannot write", error, dos_error::kDiskWrite);
  }
  if (!file.Close()) Fail(path, "cannot write", errno, dos_error::kDiskWrite);
}

}  // namespace vtr

// Loaded into a real door process (LD_PRELOAD) by the tests that cut a commit short: with
// VTR_KILL_AT=N the process is killed with SIGKILL just before its Nth write or sync of a regular
// file or rename of one, as a crash or a power cut would stop it there.
#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>

namespace {

long calls = 0;

long KillAt() {
  static const long at = [] {
    const char* value = std::getenv("VTR_KILL_AT");
    return value == nullptr ? -1L : std::atol(value);
  }();
  return at;
}

void CountCall() {
  if (++calls == KillAt()) ::kill(::getpid(), SIGKILL);
}

void Count(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return;
  CountCall();
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* bytes, size_t count) {
  static auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
  Count(fd);
  return next(fd, bytes, count);
}

ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
  static auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  Count(fd);
  return next(fd, bytes, count, offset);
}

ssize_t pwrite64(int fd, const void* bytes, size_t count, off_t offset) {
  static auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
  Count(fd);
  return next(fd, bytes, count, offset);
}

int fdatasync(int fd) {
  static auto next = Next<int (*)(int)>("fdatasync");
  Count(fd);
  return next(fd);
}

int fsync(int fd) {
  static auto next = Next<int (*)(int)>("fsync");
  Count(fd);
  return next(fd);
}

int ftruncate(int fd, off_t length) {
  static auto next = Next<int (*)(int, off_t)>("ftruncate");
  Count(fd);
  return next(fd, length);
}

int rename(const char* from, const char* to) {
  static auto next = Next<int (*)(const char*, const char*)>("rename");
  CountCall();
  return next(from, to);
}

}  // extern "C"

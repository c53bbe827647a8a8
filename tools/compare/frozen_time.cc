// Loaded into a program (LD_PRELOAD) by vantorra-compare: the program's clocks start at a fixed
// date and time and move on only when it sleeps or waits, and its random bytes come from a seeded
// generator, so that two builds given the same keys at the same moments do the same.
//
// A sleep, and a wait that watches no descriptor, passes its time at once. A wait on descriptors
// that are not ready is told to the player over the control socket (wait_notice.h), and the
// player answers: the time passes (the wait times out at once), keys are on their way (the wait
// ends when they come, the clock standing still), or look again (output was read, so there is
// room to write). Without the control socket a wait on descriptors waits for real.
#include <dlfcn.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "compare/wait_notice.h"

namespace {

using vtr::compare::WaitNotice;
using vtr::compare::WaitReply;

constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;
constexpr int64_t kNanosecondsPerMillisecond = 1'000'000;
// Where the monotonic clocks start: any fixed value.
constexpr int64_t kMonotonicStartSeconds = 100'000;
// 2027-03-15 10:00:00 UTC, unless the variable says otherwise.
constexpr int64_t kDefaultStartSeconds = 1'805'104'800;
// How long a wait for keys that the player sent may last for real before it gives up.
constexpr int kKeysArrivalMilliseconds = 10'000;
// How long a look for room to write waits for real.
constexpr int kRoomLookMilliseconds = 50;

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

int64_t NumberVariable(const char* name, int64_t fallback) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return fallback;
  char* end = nullptr;
  long long number = std::strtoll(value, &end, 10);
  return *end == '\0' ? number : fallback;
}

struct FrozenTime {
  int64_t start_seconds = kDefaultStartSeconds;
  int64_t elapsed_ns = 0;
  uint64_t random_state = 0;
  uint64_t terminal_bytes = 0;
  int control_fd = -1;
};

FrozenTime& State() {
  static FrozenTime state = [] {
    FrozenTime made;
    made.start_seconds = NumberVariable(vtr::compare::kStartVariable, kDefaultStartSeconds);
    made.random_state = static_cast<uint64_t>(NumberVariable(vtr::compare::kSeedVariable, 1));
    made.control_fd = static_cast<int>(NumberVariable(vtr::compare::kControlFdVariable, -1));
    return made;
  }();
  return state;
}

timespec ToTimespec(int64_t ns) {
  return {static_cast<time_t>(ns / kNanosecondsPerSecond),
          static_cast<long>(ns % kNanosecondsPerSecond)};
}

int64_t ToNanoseconds(const timespec& at) {
  return static_cast<int64_t>(at.tv_sec) * kNanosecondsPerSecond + at.tv_nsec;
}

int64_t RealtimeNs() { return State().start_seconds * kNanosecondsPerSecond + State().elapsed_ns; }
int64_t MonotonicNs() {
  return kMonotonicStartSeconds * kNanosecondsPerSecond + State().elapsed_ns;
}

void Advance(int64_t ns) {
  if (ns > 0) State().elapsed_ns += ns;
}

// splitmix64: a small generator whose whole stream follows from the seed.
uint64_t NextRandomWord() {
  uint64_t z = (State().random_state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

void FillRandom(void* buffer, size_t length) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  while (length > 0) {
    uint64_t word = NextRandomWord();
    size_t take = length < sizeof word ? length : sizeof word;
    std::memcpy(bytes, &word, take);
    bytes += take;
    length -= take;
  }
}

using PpollFunction = int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*);
PpollFunction RealPpoll() {
  static PpollFunction next = Next<PpollFunction>("ppoll");
  return next;
}

int LookNow(pollfd* fds, nfds_t count, const sigset_t* mask, int milliseconds = 0) {
  timespec wait = ToTimespec(int64_t{milliseconds} * kNanosecondsPerMillisecond);
  return RealPpoll()(fds, count, &wait, mask);
}

// Whether the wait watches a descriptor for input or for room; one that watches none (or only
// for errors) is a sleep.
bool WatchesDescriptors(const pollfd* fds, nfds_t count) {
  for (nfds_t i = 0; i < count; ++i) {
    if (fds[i].fd >= 0 && (fds[i].events & (POLLIN | POLLPRI | POLLOUT))) return true;
  }
  return false;
}

bool WantsRoom(const pollfd* fds, nfds_t count) {
  for (nfds_t i = 0; i < count; ++i) {
    if (fds[i].fd >= 0 && (fds[i].events & POLLOUT)) return true;
  }
  return false;
}

// Tells the player about the wait and gives its answer; nothing when the player is gone (the
// program then waits for real from here on).
bool AskPlayer(const WaitNotice& notice, WaitReply& reply) {
  int fd = State().control_fd;
  if (fd < 0) return false;
  ssize_t sent;
  do {
    sent = ::send(fd, &notice, sizeof notice, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  char answer = 0;
  ssize_t got = -1;
  if (sent == static_cast<ssize_t>(sizeof notice)) {
    do {
      got = ::recv(fd, &answer, 1, 0);
    } while (got < 0 && errno == EINTR);
  }
  if (got != 1) {
    State().control_fd = -1;
    return false;
  }
  reply = static_cast<WaitReply>(answer);
  return true;
}

// Every wait of the program: poll, ppoll, select and pselect. `timeout_ns` < 0 waits without end.
int Wait(pollfd* fds, nfds_t count, int64_t timeout_ns, const sigset_t* mask) {
  int saved_errno = errno;
  int ready = LookNow(fds, count, mask);
  if (ready != 0 || timeout_ns == 0) return ready;
  if (!WatchesDescriptors(fds, count)) {
    if (timeout_ns < 0) return RealPpoll()(fds, count, nullptr, mask);
    Advance(timeout_ns);
    errno = saved_errno;
    return 0;
  }
  for (;;) {
    WaitNotice notice{.elapsed_ns = State().elapsed_ns,
                      .timeout_ms = timeout_ns < 0 ? -1 : timeout_ns / kNanosecondsPerMillisecond,
                      .terminal_bytes = State().terminal_bytes,
                      .wants_room = WantsRoom(fds, count) ? 1u : 0u};
    WaitReply reply{};
    if (!AskPlayer(notice, reply)) {
      timespec wait = ToTimespec(timeout_ns);
      ready = RealPpoll()(fds, count, timeout_ns < 0 ? nullptr : &wait, mask);
      if (ready == 0) Advance(timeout_ns);
      return ready;
    }
    switch (reply) {
      case WaitReply::kTimePasses:
        if (timeout_ns < 0) continue;  // a wait without end has no time to pass
        Advance(timeout_ns);
        errno = saved_errno;
        return LookNow(fds, count, mask);
      case WaitReply::kKeysSent:
        ready = LookNow(fds, count, mask, kKeysArrivalMilliseconds);
        if (ready != 0) return ready;
        continue;
      case WaitReply::kLookAgain:
      default:
        ready = LookNow(fds, count, mask, kRoomLookMilliseconds);
        if (ready != 0) return ready;
        continue;
    }
  }
}

int64_t PollTimeoutNs(int milliseconds) {
  return milliseconds < 0 ? -1 : int64_t{milliseconds} * kNanosecondsPerMillisecond;
}

// select and pselect as one wait on the same descriptors.
int SelectWait(int count, fd_set* readers, fd_set* writers, fd_set* errors, int64_t timeout_ns,
               const sigset_t* mask) {
  std::vector<pollfd> fds;
  for (int fd = 0; fd < count; ++fd) {
    short events = 0;
    if (readers != nullptr && FD_ISSET(fd, readers)) events |= POLLIN;
    if (writers != nullptr && FD_ISSET(fd, writers)) events |= POLLOUT;
    if (errors != nullptr && FD_ISSET(fd, errors)) events |= POLLPRI;
    if (events != 0) fds.push_back({fd, events, 0});
  }
  int ready = Wait(fds.data(), fds.size(), timeout_ns, mask);
  if (ready < 0) return ready;
  if (readers != nullptr) FD_ZERO(readers);
  if (writers != nullptr) FD_ZERO(writers);
  if (errors != nullptr) FD_ZERO(errors);
  int marked = 0;
  for (const pollfd& fd : fds) {
    if (readers != nullptr && (fd.revents & (POLLIN | POLLHUP | POLLERR))) {
      FD_SET(fd.fd, readers);
      ++marked;
    }
    if (writers != nullptr && (fd.revents & (POLLOUT | POLLERR))) {
      FD_SET(fd.fd, writers);
      ++marked;
    }
    if (errors != nullptr && (fd.revents & POLLPRI)) {
      FD_SET(fd.fd, errors);
      ++marked;
    }
  }
  return marked;
}

void FillTime(clockid_t clock, timespec* at) {
  switch (clock) {
    case CLOCK_REALTIME:
    case CLOCK_REALTIME_COARSE:
    case CLOCK_TAI:
      *at = ToTimespec(RealtimeNs());
      return;
    default:  // the monotonic clocks and the CPU time clocks
      *at = ToTimespec(MonotonicNs());
      return;
  }
}

}  // namespace

// The C library's own declarations name these parameters otherwise; the names here say what the
// overrides do with them.
// NOLINTBEGIN(readability-inconsistent-declaration-parameter-name)
extern "C" {

int clock_gettime(clockid_t clock, timespec* at) {
  FillTime(clock, at);
  return 0;
}

int gettimeofday(timeval* at, void* zone) {
  timespec now = ToTimespec(RealtimeNs());
  at->tv_sec = now.tv_sec;
  at->tv_usec = now.tv_nsec / 1000;
  if (zone != nullptr) std::memset(zone, 0, sizeof(struct timezone));
  return 0;
}

time_t time(time_t* seconds) {
  time_t now = static_cast<time_t>(RealtimeNs() / kNanosecondsPerSecond);
  if (seconds != nullptr) *seconds = now;
  return now;
}

int timespec_get(timespec* at, int base) {
  if (base != TIME_UTC) return 0;
  *at = ToTimespec(RealtimeNs());
  return base;
}

int nanosleep(const timespec* duration, timespec* left) {
  if (duration != nullptr) Advance(ToNanoseconds(*duration));
  if (left != nullptr) *left = timespec{};
  return 0;
}

int clock_nanosleep(clockid_t clock, int flags, const timespec* duration, timespec* left) {
  if (duration == nullptr) return EFAULT;
  if (flags & TIMER_ABSTIME) {
    timespec now{};
    FillTime(clock, &now);
    Advance(ToNanoseconds(*duration) - ToNanoseconds(now));
  } else {
    Advance(ToNanoseconds(*duration));
  }
  if (left != nullptr) *left = timespec{};
  return 0;
}

int usleep(useconds_t microseconds) {
  Advance(int64_t{microseconds} * 1000);
  return 0;
}

unsigned int sleep(unsigned int seconds) {
  Advance(int64_t{seconds} * kNanosecondsPerSecond);
  return 0;
}

int poll(pollfd* fds, nfds_t count, int milliseconds) {
  return Wait(fds, count, PollTimeoutNs(milliseconds), nullptr);
}

int ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask) {
  return Wait(fds, count, timeout == nullptr ? -1 : ToNanoseconds(*timeout), mask);
}

int select(int count, fd_set* readers, fd_set* writers, fd_set* errors, timeval* timeout) {
  int64_t timeout_ns =
      timeout == nullptr
          ? -1
          : static_cast<int64_t>(timeout->tv_sec) * kNanosecondsPerSecond + timeout->tv_usec * 1000;
  int ready = SelectWait(count, readers, writers, errors, timeout_ns, nullptr);
  if (ready == 0 && timeout != nullptr) *timeout = timeval{};
  return ready;
}

int pselect(int count, fd_set* readers, fd_set* writers, fd_set* errors, const timespec* timeout,
            const sigset_t* mask) {
  return SelectWait(count, readers, writers, errors,
                    timeout == nullptr ? -1 : ToNanoseconds(*timeout), mask);
}

// Bytes written to a terminal are counted, so that the player knows how much output to expect
// before it looks at the screen.
ssize_t write(int fd, const void* bytes, size_t count) {
  static auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
  ssize_t written = next(fd, bytes, count);
  if (written > 0) {
    int saved_errno = errno;
    if (::isatty(fd)) State().terminal_bytes += static_cast<uint64_t>(written);
    errno = saved_errno;
  }
  return written;
}

ssize_t getrandom(void* buffer, size_t length, unsigned int) {
  FillRandom(buffer, length);
  return static_cast<ssize_t>(length);
}

int getentropy(void* buffer, size_t length) {
  if (length > 256) {
    errno = EIO;
    return -1;
  }
  FillRandom(buffer, length);
  return 0;
}

}  // extern "C"
// NOLINTEND(readability-inconsistent-declaration-parameter-name)

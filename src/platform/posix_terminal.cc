#include "platform/posix_terminal.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/key_decoder.h"

namespace vtr {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// The settings to put back on the way out. Signal handlers and atexit can reach nothing but
// static state, so the saved settings live here rather than in the terminal object. Only plain
// data: the table is still valid while the program exits.
struct SavedSettings {
  volatile sig_atomic_t active = 0;
  int fd = -1;
  termios settings{};
};
constexpr int kSavedSlots = 4;
SavedSettings saved_settings[kSavedSlots];

volatile sig_atomic_t hangups = 0;  // SIGHUPs received so far
int live_terminals = 0;
bool exit_hook_installed = false;

// Signals that end the program: asked for (SIGINT, SIGTERM, SIGQUIT), or a fault of the program
// itself (an abort, a division by zero, a bad memory access or instruction).
constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGQUIT, SIGABRT,
                                 SIGFPE, SIGSEGV, SIGBUS,  SIGILL};
struct sigaction previous_fatal[std::size(kFatalSignals)];
struct sigaction previous_hangup;
struct sigaction previous_pipe;

// A caller whose output stays blocked this long without progress counts as gone.
constexpr int kStalledOutputMilliseconds = 60'000;
constexpr size_t kReadChunk = 4096;
// Longer waits are cut to this (and then time out as usual), so that no deadline overflows.
constexpr milliseconds kLongestWait = std::chrono::hours{24};

void RestoreAllSettings() {
  for (SavedSettings& slot : saved_settings) {
    if (slot.active) tcsetattr(slot.fd, TCSANOW, &slot.settings);
  }
}

void RestoreAtExit() { RestoreAllSettings(); }

void OnFatalSignal(int signal_number) {
  RestoreAllSettings();
  // The handler was installed with SA_RESETHAND: the default action ends the program as soon as
  // this handler returns (a fault also happens again when its instruction runs again).
  raise(signal_number);
}

void OnHangUp(int) { hangups = hangups + 1; }

void InstallHandler(int signal_number, void (*handler)(int), int flags,
                    struct sigaction* previous) {
  sigaction(signal_number, nullptr, previous);
  if (previous->sa_handler == SIG_IGN) return;  // whoever started us wants it ignored
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

void InstallSignalHandlers() {
  for (size_t i = 0; i < std::size(kFatalSignals); ++i) {
    InstallHandler(kFatalSignals[i], OnFatalSignal, SA_RESETHAND, &previous_fatal[i]);
  }
  InstallHandler(SIGHUP, OnHangUp, SA_RESTART, &previous_hangup);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &previous_pipe);
}

// The signals that end a key wait are held back everywhere but inside the wait itself (ppoll lets
// them through while it blocks), so that one arriving just before the wait still ends it, and the
// wait costs one system call.
constexpr int kWakingSignals[] = {SIGHUP};
sigset_t wait_mask;  // the mask in force before the terminal held the signals back

void HoldWakingSignals() {
  sigset_t held;
  sigemptyset(&held);
  for (int signal_number : kWakingSignals) sigaddset(&held, signal_number);
  sigprocmask(SIG_BLOCK, &held, &wait_mask);
}

// A signal that came while held back is taken now, by the terminal's own handler.
void ReleaseWakingSignals() { sigprocmask(SIG_SETMASK, &wait_mask, nullptr); }

void RestoreSignalHandlers() {
  for (size_t i = 0; i < std::size(kFatalSignals); ++i) {
    sigaction(kFatalSignals[i], &previous_fatal[i], nullptr);
  }
  sigaction(SIGHUP, &previous_hangup, nullptr);
  sigaction(SIGPIPE, &previous_pipe, nullptr);
}

// Saves the settings of a terminal for the way out; false when the table is full.
bool SaveSettings(int fd, const termios& settings) {
  for (SavedSettings& slot : saved_settings) {
    if (!slot.active) {
      slot.fd = fd;
      slot.settings = settings;
      slot.active = 1;
      return true;
    }
  }
  return false;
}

void RestoreSettings(int fd) {
  for (SavedSettings& slot : saved_settings) {
    if (slot.active && slot.fd == fd) {
      tcsetattr(fd, TCSANOW, &slot.settings);
      slot.active = 0;
    }
  }
}

// Raw input and output: every byte as it is, both ways. `input` also turns off echo, line
// editing and the keys that send signals or stop the output.
void MakeRaw(int fd, bool input) {
  termios settings{};
  if (tcgetattr(fd, &settings) != 0 || !SaveSettings(fd, settings)) return;
  settings.c_oflag &= ~tcflag_t(OPOST | ONLCR | OCRNL);
  if (input) {
    settings.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    settings.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    settings.c_cflag &= ~tcflag_t(CSIZE | PARENB);
    settings.c_cflag |= CS8;
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
  }
  tcsetattr(fd, TCSANOW, &settings);
}

bool SameDevice(int a, int b) {
  struct stat first {
  }, second{};
  return fstat(a, &first) == 0 && fstat(b, &second) == 0 && first.st_rdev == second.st_rdev &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

timespec ToTimespec(milliseconds wait) {
  return {static_cast<time_t>(wait.count() / 1000),
          static_cast<long>(wait.count() % 1000) * 1'000'000L};
}

}  // namespace

PosixTerminal::PosixTerminal(int input_fd, int output_fd)
    : input_fd_(input_fd), output_fd_(output_fd), hangups_at_start_(hangups) {
  if (live_terminals++ == 0) {
    InstallSignalHandlers();
    HoldWakingSignals();
  }
  if (!exit_hook_installed) exit_hook_installed = std::atexit(RestoreAtExit) == 0;
  // A pipe or socket (how BBS packages on this system run doors) is used as it is; only a
  // terminal gets raw mode. The descriptors' own flags stay as they are: the BBS shares them.
  bool input_is_terminal = isatty(input_fd_);
  if (input_is_terminal) MakeRaw(input_fd_, /*input=*/true);
  if (isatty(output_fd_) && !(input_is_terminal && SameDevice(input_fd_, output_fd_))) {
    MakeRaw(output_fd_, /*input=*/false);
  }
}

PosixTerminal::~PosixTerminal() {
  Flush();
  RestoreSettings(output_fd_);
  RestoreSettings(input_fd_);
  if (--live_terminals == 0) {
    ReleaseWakingSignals();
    RestoreSignalHandlers();
  }
}

void PosixTerminal::Write(std::string_view bytes) {
  if (!output_closed_) out_.append(bytes);
}

void PosixTerminal::Flush() {
  if (!output_closed_ && !out_.empty()) WriteOut(out_.data(), out_.size());
  out_.clear();
}

void PosixTerminal::WriteOut(const char* data, size_t length) {
  while (length > 0) {
    if (HungUp()) return MarkClosed();
    ssize_t n = ::write(output_fd_, data, length);
    if (n > 0) {
      data += n;
      length -= static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Someone made the output non-blocking: wait until it takes more.
      pollfd out{output_fd_, POLLOUT, 0};
      int ready;
      do {
        ready = ::poll(&out, 1, kStalledOutputMilliseconds);
      } while (ready < 0 && errno == EINTR && !HungUp());
      if (ready > 0 && (out.revents & POLLOUT)) continue;
    }
    return MarkClosed();  // EPIPE, EIO and the like: the caller is gone
  }
}

void PosixTerminal::MarkClosed() {
  output_closed_ = true;
  input_closed_ = true;
  out_.clear();
  keys_.clear();
  pending_input_.clear();
}

bool PosixTerminal::HungUp() const { return hangups != hangups_at_start_; }

KeyEvent PosixTerminal::WaitKey(milliseconds timeout) {
  const Clock::time_point deadline =
      Clock::now() + std::clamp(timeout, milliseconds{0}, kLongestWait);
  // Keys typed ahead are taken without sending anything: what the door writes meanwhile goes out
  // in one piece when it next waits with no key queued.
  if (keys_.empty()) DecodePending(Clock::now(), input_closed_);
  if (keys_.empty()) Flush();
  bool polled = false;
  while (true) {
    if (HungUp()) MarkClosed();
    if (output_closed_) return KeyEvent{KeyEvent::Kind::kClosed, {}};
    Clock::time_point now = Clock::now();
    if (keys_.empty()) DecodePending(now, input_closed_);
    if (!keys_.empty()) {
      KeyEvent event{KeyEvent::Kind::kKey, keys_.front()};
      keys_.pop_front();
      return event;
    }
    if (input_closed_) return KeyEvent{KeyEvent::Kind::kClosed, {}};
    if (polled && now >= deadline) return KeyEvent{KeyEvent::Kind::kTimeout, {}};
    auto wait = std::chrono::ceil<milliseconds>(std::max(deadline - now, Clock::duration{0}));
    if (!pending_input_.empty()) {
      // The start of an escape sequence: wait no longer than the rest of it may take.
      auto rest = last_input_ + milliseconds{kLoneEscapeMilliseconds} - now;
      wait = std::min(wait, std::chrono::ceil<milliseconds>(std::max(rest, Clock::duration{0})));
    }
    ReadInput(wait);
    polled = true;
  }
}

void PosixTerminal::DecodePending(Clock::time_point now, bool quiet) {
  if (pending_input_.empty()) return;
  int quiet_for_ms = quiet ? kLoneEscapeMilliseconds
                           : static_cast<int>(std::min<int64_t>(
                                 std::chrono::floor<milliseconds>(now - last_input_).count(),
                                 kLoneEscapeMilliseconds));
  DecodedKeys decoded = DecodeKeys(pending_input_, quiet_for_ms, after_cr_, inside_overlong_);
  keys_.insert(keys_.end(), decoded.keys.begin(), decoded.keys.end());
  pending_input_.erase(0, decoded.consumed);
  after_cr_ = decoded.after_cr;
  inside_overlong_ = decoded.inside_overlong;
}

void PosixTerminal::ReadInput(milliseconds wait) {
  if (HungUp()) return;
  pollfd in{input_fd_, POLLIN, 0};
  timespec time_out = ToTimespec(wait);
  int ready = ::ppoll(&in, 1, &time_out, &wait_mask);
  if (ready < 0) {
    if (errno != EINTR && errno != EAGAIN) input_closed_ = true;
    return;
  }
  if (ready == 0) return;
  if (in.revents & POLLIN) {
    char buffer[kReadChunk];
    ssize_t n = ::read(input_fd_, buffer, sizeof buffer);
    if (n > 0) {
      pending_input_.append(buffer, static_cast<size_t>(n));
      last_input_ = Clock::now();
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
      input_closed_ = true;  // end of file, or EIO from a terminal that hung up
    }
    return;
  }
  if (in.revents & (POLLHUP | POLLERR | POLLNVAL)) input_closed_ = true;
}

}  // namespace vtr

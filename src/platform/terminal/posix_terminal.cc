#include "platform/terminal/posix_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <span>

#include "platform/process/closing_signals.h"
#include "platform/terminal/key_decoder.h"

namespace vtr {
namespace {

using std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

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

int live_terminals = 0;
bool exit_hook_installed = false;

// Signals that end the program: asked for (SIGQUIT), or a fault of the program itself (an abort,
// a division by zero, a bad memory access or instruction).
constexpr int kFatalSignals[] = {SIGQUIT, SIGABRT, SIGFPE, SIGSEGV, SIGBUS, SIGILL};
// Signals that end the session: the program is told, and ends through its own path.
constexpr int kClosingSignals[] = {SIGHUP, SIGTERM, SIGINT};
struct sigaction previous_fatal[std::size(kFatalSignals)];
struct sigaction previous_closing[std::size(kClosingSignals)];
struct sigaction previous_pipe;

// Output queued beyond this is sent before more is taken (a caller who types but never reads
// cannot make the door hold an endless screen).
constexpr size_t kMostQueuedOutput = size_t{1} << 20;
constexpr size_t kReadChunk = 4096;
// Input waiting to be taken (bytes and keys not yet asked for) stops here: what a caller types
// beyond it is dropped, as a full line buffer drops it, instead of growing the door without end.
constexpr size_t kMostWaitingInput = size_t{64} << 10;
constexpr size_t kSmallWrite = 256;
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

void OnClosingSignal(int signal_number) { CountClosingSignal(signal_number); }

// What the program inherited for a signal: a closing signal is taken whatever it was (a BBS may
// start its doors with SIGTERM or SIGHUP ignored, and still ends a session with them), a fatal
// one only where it was not ignored.
enum class Inherited { kKeepIgnored, kOverride };

void InstallHandler(int signal_number, void (*handler)(int), int flags, struct sigaction* previous,
                    Inherited inherited) {
  sigaction(signal_number, nullptr, previous);
  if (inherited == Inherited::kKeepIgnored && previous->sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

void InstallSignalHandlers() {
  for (size_t i = 0; i < std::size(kFatalSignals); ++i) {
    InstallHandler(kFatalSignals[i], OnFatalSignal, SA_RESETHAND, &previous_fatal[i],
                   Inherited::kKeepIgnored);
  }
  // Without SA_RESTART: a signal cuts short the wait it interrupts.
  for (size_t i = 0; i < std::size(kClosingSignals); ++i) {
    InstallHandler(kClosingSignals[i], OnClosingSignal, 0, &previous_closing[i],
                   Inherited::kOverride);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &previous_pipe);
}

// The closing signals are held back everywhere but inside the waits (ppoll lets them through while
// it blocks), so that one arriving just before a wait still ends it, and a wait costs one system
// call.
sigset_t wait_mask;  // the mask in force before the terminal held the signals back

void HoldClosingSignals() {
  sigset_t held;
  sigemptyset(&held);
  for (int signal_number : kClosingSignals) sigaddset(&held, signal_number);
  sigprocmask(SIG_BLOCK, &held, &wait_mask);
  // Inside the waits they get through even when the program was started with them blocked.
  for (int signal_number : kClosingSignals) sigdelset(&wait_mask, signal_number);
}

// A signal that came while held back is taken now, by the terminal's own handler.
void ReleaseClosingSignals() { sigprocmask(SIG_SETMASK, &wait_mask, nullptr); }

void RestoreSignalHandlers() {
  for (size_t i = 0; i < std::size(kFatalSignals); ++i) {
    sigaction(kFatalSignals[i], &previous_fatal[i], nullptr);
  }
  for (size_t i = 0; i < std::size(kClosingSignals); ++i) {
    sigaction(kClosingSignals[i], &previous_closing[i], nullptr);
  }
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

bool SameFile(const struct stat& first, const struct stat& second) {
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino &&
         first.st_rdev == second.st_rdev;
}

bool SameDevice(int a, int b) {
  struct stat first {
  }, second{};
  return fstat(a, &first) == 0 && fstat(b, &second) == 0 && SameFile(first, second);
}

// How the caller's output is written without blocking the door.
struct OutputChannel {
  int own_fd = -1;         // the terminal or pipe opened again, for this process alone
  bool socket = false;     // sent to without waiting
  bool may_block = false;  // neither could be had: small writes, each after a look for room
};

// The descriptor the BBS handed over is shared with it, so its own flags stay as they are: the
// terminal or pipe behind it is opened again without blocking. A file never blocks for long, and
// a descriptor that is already non-blocking is used as it is.
OutputChannel OpenOutput(int fd) {
  OutputChannel channel;
  struct stat status {};
  int flags = fcntl(fd, F_GETFL);
  if (fstat(fd, &status) != 0 || flags < 0) return channel;
  channel.socket = S_ISSOCK(status.st_mode);
  if ((flags & O_NONBLOCK) || (!S_ISCHR(status.st_mode) && !S_ISFIFO(status.st_mode))) {
    return channel;
  }
  std::string path = "/proc/self/fd/" + std::to_string(fd);
  int reopened;
  do {
    reopened = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (reopened < 0 && errno == EINTR);
  struct stat again {};
  if (reopened >= 0 && fstat(reopened, &again) == 0 && SameFile(status, again)) {
    channel.own_fd = reopened;
    return channel;
  }
  if (reopened >= 0) ::close(reopened);
  channel.may_block = true;
  return channel;
}

bool RoomToWrite(int fd) {
  pollfd out{fd, POLLOUT, 0};
  return ::poll(&out, 1, 0) > 0 && (out.revents & POLLOUT);
}

timespec ToTimespec(milliseconds wait) {
  return {static_cast<time_t>(wait.count() / 1000),
          static_cast<long>(wait.count() % 1000) * 1'000'000L};
}

milliseconds Until(SteadyClock::time_point deadline, SteadyClock::time_point now) {
  return std::chrono::ceil<milliseconds>(std::max(deadline - now, SteadyClock::duration{0}));
}

}  // namespace

PosixTerminal::PosixTerminal(int input_fd, int output_fd, milliseconds stalled_output_limit)
    : input_fd_(input_fd),
      output_fd_(output_fd),
      stalled_output_limit_(stalled_output_limit),
      closing_signals_at_start_(ClosingSignalsSoFar()) {
  if (live_terminals++ == 0) {
    InstallSignalHandlers();
    HoldClosingSignals();
  }
  if (!exit_hook_installed) exit_hook_installed = std::atexit(RestoreAtExit) == 0;
  // A pipe or socket (how BBS packages on this system run doors) is used as it is; only a
  // terminal gets raw mode. The descriptors' own flags stay as they are: the BBS shares them.
  bool input_is_terminal = isatty(input_fd_);
  if (input_is_terminal) MakeRaw(input_fd_, /*input=*/true);
  if (isatty(output_fd_) && !(input_is_terminal && SameDevice(input_fd_, output_fd_))) {
    MakeRaw(output_fd_, /*input=*/false);
  }
  if (output_fd_ >= 0) {
    OutputChannel channel = OpenOutput(output_fd_);
    own_output_fd_ = channel.own_fd;
    output_is_socket_ = channel.socket;
    output_may_block_ = channel.may_block;
  }
}

PosixTerminal::~PosixTerminal() {
  Drain();
  if (own_output_fd_ >= 0) ::close(own_output_fd_);
  RestoreSettings(output_fd_);
  RestoreSettings(input_fd_);
  if (--live_terminals == 0) {
    ReleaseClosingSignals();
    RestoreSignalHandlers();
  }
}

void PosixTerminal::UseTelnet(bool ask_for_character_mode) {
  telnet_.emplace();
  if (ask_for_character_mode) Queue(telnet_->RequestCharacterMode());
}

void PosixTerminal::Write(std::string_view bytes) {
  if (closed_) return;
  if (telnet_) {
    std::string escaped;
    TelnetStream::Encode(bytes, escaped);
    Queue(escaped);
  } else {
    Queue(bytes);
  }
  if (out_.size() > kMostQueuedOutput) Drain();
}

void PosixTerminal::Queue(std::string_view bytes) {
  if (closed_ || bytes.empty()) return;
  if (out_.empty()) last_output_progress_ = SteadyClock::now();
  out_.append(bytes);
}

void PosixTerminal::Flush() { SendQueued(); }

ssize_t PosixTerminal::WriteSome(const char* data, size_t length) {
  if (own_output_fd_ >= 0) return ::write(own_output_fd_, data, length);
  if (output_is_socket_) return ::send(output_fd_, data, length, MSG_DONTWAIT | MSG_NOSIGNAL);
  if (!output_may_block_) return ::write(output_fd_, data, length);
  // A write this small into a pipe or terminal that has room never waits.
  if (!RoomToWrite(output_fd_)) {
    errno = EAGAIN;
    return -1;
  }
  return ::write(output_fd_, data, std::min(length, kSmallWrite));
}

void PosixTerminal::SendQueued() {
  size_t sent = 0;
  while (!closed_ && sent < out_.size()) {
    ssize_t n = WriteSome(out_.data() + sent, out_.size() - sent);
    if (n > 0) {
      sent += static_cast<size_t>(n);
      last_output_progress_ = SteadyClock::now();
      continue;
    }
    // Full for now (or a signal, which the caller looks at): the rest goes during the waits.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
    MarkClosed(HangUpCause::kInputClosed);  // EPIPE, EIO and the like: the caller is gone
  }
  if (!closed_) out_.erase(0, sent);
}

void PosixTerminal::MarkClosed(HangUpCause cause) {
  if (!closed_) closed_ = cause;
  input_ended_ = true;
  out_.clear();
  keys_.clear();
  pending_input_.clear();
}

KeyEvent PosixTerminal::ClosedEvent() const {
  return KeyEvent{KeyEvent::Kind::kClosed, {}, closed_.value_or(HangUpCause::kInputClosed)};
}

milliseconds PosixTerminal::CheckEnds(TimePoint now) {
  const ClosingSignalCounts signals = ClosingSignalsSoFar();
  if (signals.hangups != closing_signals_at_start_.hangups) MarkClosed(HangUpCause::kInputClosed);
  if (signals.terminations != closing_signals_at_start_.terminations) {
    MarkClosed(HangUpCause::kTerminated);
  }
  if (signals.interruptions != closing_signals_at_start_.interruptions) {
    MarkClosed(HangUpCause::kInterrupted);
  }
  if (closed_ || out_.empty()) return kLongestWait;
  const TimePoint stall_limit = last_output_progress_ + stalled_output_limit_;
  if (now >= stall_limit) {
    MarkClosed(HangUpCause::kInputClosed);
    return kLongestWait;
  }
  return Until(stall_limit, now);
}

KeyEvent PosixTerminal::WaitKey(milliseconds timeout) {
  // Keys typed ahead are taken without sending anything: what the door writes meanwhile goes out
  // in one piece when it next waits with no key queued.
  if (keys_.empty()) DecodePending(SteadyClock::now(), input_ended_);
  if (keys_.empty()) SendQueued();
  const TimePoint deadline =
      SteadyClock::now() + std::clamp(timeout, milliseconds{0}, kLongestWait);
  bool waited = false;
  while (true) {
    TimePoint now = SteadyClock::now();
    milliseconds until_stall = CheckEnds(now);
    if (closed_) return ClosedEvent();
    if (keys_.empty()) DecodePending(now, input_ended_);
    if (!keys_.empty()) {
      KeyEvent event{KeyEvent::Kind::kKey, keys_.front()};
      keys_.pop_front();
      return event;
    }
    if (input_ended_) {
      MarkClosed(HangUpCause::kInputClosed);
      return ClosedEvent();
    }
    if (waited && now >= deadline) return KeyEvent{KeyEvent::Kind::kTimeout, {}};
    if (also_watched_ && also_watched_->WaitOver()) return KeyEvent{KeyEvent::Kind::kTimeout, {}};
    milliseconds wait = std::min(Until(deadline, now), until_stall);
    if (!pending_input_.empty()) {
      // The start of an escape sequence: wait no longer than the rest of it may take.
      wait = std::min(wait, Until(last_input_ + milliseconds{kLoneEscapeMilliseconds}, now));
    }
    WaitOnce(wait);
    waited = true;
  }
}

KeyEvent PosixTerminal::Delay(Clock&, milliseconds duration) {
  SendQueued();
  const TimePoint deadline =
      SteadyClock::now() + std::clamp(duration, milliseconds{0}, kLongestWait);
  while (true) {
    TimePoint now = SteadyClock::now();
    milliseconds until_stall = CheckEnds(now);
    // Keys typed before the input ended are of no use to a caller who is gone.
    if (input_ended_) MarkClosed(HangUpCause::kInputClosed);
    if (closed_) return ClosedEvent();
    if (now >= deadline) return KeyEvent{KeyEvent::Kind::kTimeout, {}};
    WaitOnce(std::min(Until(deadline, now), until_stall));
  }
}

void PosixTerminal::Drain() {
  SendQueued();
  while (!closed_ && !out_.empty()) {
    milliseconds until_stall = CheckEnds(SteadyClock::now());
    if (closed_) break;
    WaitOnce(until_stall);
  }
}

void PosixTerminal::DecodePending(TimePoint now, bool quiet) {
  if (pending_input_.empty()) return;
  int quiet_for_ms = quiet ? kLoneEscapeMilliseconds
                           : static_cast<int>(std::min<int64_t>(
                                 std::chrono::floor<milliseconds>(now - last_input_).count(),
                                 kLoneEscapeMilliseconds));
  DecodedKeys decoded =
      DecodeKeys(pending_input_, quiet_for_ms, after_cr_, inside_overlong_, alt_keys_);
  keys_.insert(keys_.end(), decoded.keys.begin(), decoded.keys.end());
  pending_input_.erase(0, decoded.consumed);
  after_cr_ = decoded.after_cr;
  inside_overlong_ = decoded.inside_overlong;
}

void PosixTerminal::WaitOnce(milliseconds wait) {
  CheckEnds(SteadyClock::now());
  if (closed_) return;
  // The input, while it lasts; the output always, for its errors, and for room when bytes wait.
  const int output = own_output_fd_ >= 0 ? own_output_fd_ : output_fd_;
  watched_.assign(
      {{input_ended_ ? -1 : input_fd_, POLLIN, 0}, {output, short(out_.empty() ? 0 : POLLOUT), 0}});
  if (also_watched_) also_watched_->AddToWait(watched_);
  timespec time_out = ToTimespec(wait);
  int ready = ::ppoll(watched_.data(), watched_.size(), &time_out, &wait_mask);
  if (ready < 0) {
    if (errno != EINTR && errno != EAGAIN) MarkClosed(HangUpCause::kInputClosed);
    return;
  }
  if (ready == 0) return;
  if (also_watched_) also_watched_->Serve(std::span(watched_).subspan(2));
  const pollfd& in = watched_[0];
  const pollfd& out = watched_[1];
  if (in.revents & POLLIN) {
    ReadInput();
  } else if (in.revents & (POLLHUP | POLLERR | POLLNVAL)) {
    input_ended_ = true;
  }
  // A pipe whose reader is gone shows POLLERR, a terminal that hung up POLLHUP.
  if (out.revents & (POLLERR | POLLHUP | POLLNVAL)) return MarkClosed(HangUpCause::kInputClosed);
  if (out.revents & POLLOUT) SendQueued();
}

void PosixTerminal::ReadInput() {
  char buffer[kReadChunk];
  ssize_t n = ::read(input_fd_, buffer, sizeof buffer);
  if (n > 0) {
    std::string telnet_data;
    pending_input_.append(TakeTelnet(std::string_view(buffer, size_t(n)), telnet_data));
    DropInputBeyondLimit();
    last_input_ = SteadyClock::now();
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
    input_ended_ = true;  // end of file, or EIO from a terminal that hung up
  }
}

std::string_view PosixTerminal::TakeTelnet(std::string_view bytes, std::string& data) {
  if (!telnet_) return bytes;
  TelnetInput input = telnet_->Decode(bytes);
  // A client that floods requests without reading the answers loses the answers beyond the limit.
  if (out_.size() < kMostQueuedOutput) Queue(input.replies);
  data = std::move(input.data);
  return data;
}

void PosixTerminal::DropInputBeyondLimit() {
  const size_t waiting = pending_input_.size() + keys_.size();
  if (waiting <= kMostWaitingInput) return;
  // The newest bytes go: a key is at least one byte, so the keys count as one byte each.
  pending_input_.resize(pending_input_.size() -
                        std::min(pending_input_.size(), waiting - kMostWaitingInput));
}

}  // namespace vtr

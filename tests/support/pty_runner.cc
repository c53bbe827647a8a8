/*
 * Runs a program on a pseudo-terminal and plays the caller from the master side. StartSized forks
 * the program, and from then on output is gathered only while one of the methods runs, since no
 * thread reads in the background. ReadOutput does the reading: it appends to output_ and notes in
 * terminal_closed_ that the far side is gone. WaitForOutput searches that growing text from
 * matched_up_to_ on, while Wait polls for the exit and hands the status to Reap. The destructor
 * kills a program that nobody has waited for.
 */
#include "support/pty_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "support/child_process.h"

namespace vtr::testing {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr unsigned short kColumns = 80;
constexpr unsigned short kRows = 25;
// The limit covers a whole send, however many writes it takes.
constexpr milliseconds kSendLimit{5000};
constexpr milliseconds kExitPollInterval{5};
// The nanoseconds must stay below one second, so 1500 ms becomes 1 s and 500,000,000 ns.
timespec ToTimespec(milliseconds wait) {
  return {static_cast<time_t>(wait.count() / 1000),
          static_cast<long>(wait.count() % 1000) * 1'000'000L};
}

}  // namespace

PtySession PtySession::Start(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& dir,
                             const std::vector<std::string>& env) {
  return StartSized(program, args, dir, env, kColumns, kRows);
}

PtySession PtySession::StartSized(const std::string& program, const std::vector<std::string>& args,
                                  const std::filesystem::path& dir,
                                  const std::vector<std::string>& env, int columns, int rows) {
  // Everything the child needs is made before the fork.
  const ChildCommand command(program, args, dir, env);

  // forkpty sets the size before the program runs, so its first query already sees it.
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  int master_fd = -1;
  pid_t pid = ::forkpty(&master_fd, nullptr, nullptr, &size);
  if (pid < 0) throw std::runtime_error(std::string("forkpty failed: ") + std::strerror(errno));
  if (pid == 0) command.Exec();
  ::fcntl(master_fd, F_SETFD, FD_CLOEXEC);  // later sessions' programs must not hold it open
  return PtySession(pid, master_fd);
}

void PtySession::Resize(int columns, int rows) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // The terminal tells its foreground process group with SIGWINCH, as a resized window does.
  if (::ioctl(master_fd_, TIOCSWINSZ, &size) != 0) ADD_FAILURE() << "could not resize the terminal";
}

// The emptied source holds -1 for both the process and the descriptor, so its destructor neither
// kills nor closes what now belongs to the new object.
PtySession::PtySession(PtySession&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      master_fd_(std::exchange(other.master_fd_, -1)),
      terminal_closed_(other.terminal_closed_),
      reaped_(other.reaped_),
      exit_code_(other.exit_code_),
      output_(std::move(other.output_)),
      matched_up_to_(other.matched_up_to_) {}

PtySession::~PtySession() {
  if (pid_ > 0 && !reaped_) KillAndReap(pid_);
  if (master_fd_ >= 0) ::close(master_fd_);
}

// Makes at most one read of up to 4096 bytes, so callers loop. A wait of zero takes only what is
// already there.
void PtySession::ReadOutput(milliseconds wait) {
  if (terminal_closed_) return;
  pollfd master{master_fd_, POLLIN, 0};
  timespec time_out = ToTimespec(wait);
  int ready = ::ppoll(&master, 1, &time_out, nullptr);
  // A time-out and an interrupting signal look alike here; the callers check their own deadline.
  if (ready <= 0) return;
  // Input is tested before the hang-up, so output still pending when the program ends is read
  // first.
  if (master.revents & POLLIN) {
    char buffer[4096];
    ssize_t n = ::read(master_fd_, buffer, sizeof buffer);
    if (n > 0) {
      output_.append(buffer, static_cast<size_t>(n));
      return;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  }
  // EIO (or POLLHUP): every descriptor of the program's side is closed.
  terminal_closed_ = true;
}

bool PtySession::Send(std::string_view bytes) {
  if (TrySend(bytes)) return true;
  ADD_FAILURE() << "could not type " << bytes.size() << " bytes to the program";
  return false;
}

bool PtySession::TrySend(std::string_view bytes) {
  const Clock::time_point deadline = Clock::now() + kSendLimit;
  while (!bytes.empty()) {
    if (terminal_closed_ || Clock::now() >= deadline) return false;
    pollfd master{master_fd_, POLLIN | POLLOUT, 0};
    timespec time_out = ToTimespec(Remaining(deadline));
    if (::ppoll(&master, 1, &time_out, nullptr) <= 0) continue;
    // A program blocked on a full terminal would not get round to reading its input, so its output
    // is drained before the write.
    if (master.revents & (POLLIN | POLLHUP | POLLERR)) ReadOutput(milliseconds{0});
    if (!(master.revents & POLLOUT)) continue;
    ssize_t n = ::write(master_fd_, bytes.data(), bytes.size());
    if (n > 0) {
      // The terminal may take only part of the bytes; the rest goes out in the next round.
      bytes.remove_prefix(static_cast<size_t>(n));
    } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
      terminal_closed_ = true;
    }
  }
  return true;
}

bool PtySession::SendWithoutReading(std::string_view bytes) {
  const Clock::time_point deadline = Clock::now() + kSendLimit;
  while (!bytes.empty()) {
    pollfd master{master_fd_, POLLOUT, 0};
    timespec time_out = ToTimespec(Remaining(deadline));
    if (terminal_closed_ || ::ppoll(&master, 1, &time_out, nullptr) <= 0 ||
        !(master.revents & POLLOUT)) {
      // Accepted bytes have already been cut from the front, so the size given is what remained
      // untyped.
      ADD_FAILURE() << "could not type " << bytes.size() << " more bytes to the program";
      return false;
    }
    ssize_t n = ::write(master_fd_, bytes.data(), bytes.size());
    if (n > 0) bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool PtySession::WaitForOutput(std::string_view text, milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (true) {
    // Searching comes before the checks for closing and time-out, so text that arrived during an
    // earlier Send, or just before the program ended, is still found.
    if (TakeMatch(output_, matched_up_to_, text)) return true;
    milliseconds left = Remaining(deadline);
    if (terminal_closed_ || left.count() == 0) return false;
    ReadOutput(left);
  }
}

// The view points into output_ and may dangle once a later call appends to it.
std::string_view PtySession::unmatched_output() const {
  return std::string_view(output_).substr(matched_up_to_);
}

// Setting reaped_ stops later waits and signals from reaching a process number the system may have
// given to another program.
void PtySession::Reap(int status) {
  reaped_ = true;
  exit_code_ = ExitCodeOfStatus(status);
  // Whatever the program wrote last is still in the terminal.
  while (!terminal_closed_) {
    size_t before = output_.size();
    ReadOutput(milliseconds{0});
    // A child of the program may still hold the terminal open, so a read that adds nothing ends
    // the loop too.
    if (output_.size() == before) break;
  }
}

// Once the program is reaped, further calls return the stored code at once; after a time-out that
// is still the initial -1.
int PtySession::Wait(milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (!reaped_) {
    int status = 0;
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      Reap(status);
      break;
    }
    if (done < 0 && errno != EINTR) {
      ADD_FAILURE() << "lost the program: " << std::strerror(errno);
      return -1;
    }
    milliseconds left = Remaining(deadline);
    if (left.count() == 0) {
      KillAndReap(pid_);
      reaped_ = true;
      ADD_FAILURE() << "the program did not end within " << timeout.count() << " ms; killed it";
      return -1;
    }
    // Keep reading, so that a program with much to say is not stuck on a full terminal.
    milliseconds slice = std::min(left, kExitPollInterval);
    // With the terminal closed ReadOutput returns immediately, and without this pause the loop
    // would spin.
    if (terminal_closed_) {
      timespec pause = ToTimespec(slice);
      ::nanosleep(&pause, nullptr);
    } else {
      ReadOutput(slice);
    }
  }
  return exit_code_;
}

void PtySession::Signal(int signal_number) {
  // The check on pid_ matters because kill with -1, the value in a moved-from session, addresses
  // every process the user may signal.
  if (pid_ > 0 && !reaped_) ::kill(pid_, signal_number);
}

// Output gathered so far is kept, and the process is still ours, so Wait can collect its exit code
// afterwards. Marking the terminal closed keeps the other methods off the descriptor.
void PtySession::HangUp() {
  if (master_fd_ >= 0) ::close(master_fd_);
  master_fd_ = -1;
  terminal_closed_ = true;
}

}  // namespace vtr::testing

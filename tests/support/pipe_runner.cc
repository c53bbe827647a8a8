/*
 * Runs a program as a child process with pipes for its input and output and talks to it under
 * deadlines. Start forks and hands the parent's pipe ends to a session; sending and waiting for
 * text then poll those ends, and what is read gathers in one buffer in which matches move forward.
 * Wait collects the exit status and keeps emptying the output meanwhile. Once the child has been
 * reaped, its pid must not be signalled again, which the reaped flag records for the destructor.
 */
#include "support/pipe_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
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

// Bounds a whole Send, not each write in it.
constexpr milliseconds kSendLimit{5000};

}  // namespace

PipeSession PipeSession::Start(const std::string& program, const std::vector<std::string>& args,
                               const std::filesystem::path& dir) {
  // Prepared before the fork, which leaves the child only its descriptors to set and Exec to call.
  const ChildCommand command(program, args, dir);

  int in[2], out[2];
  // Close-on-exec keeps the original ends out of the program; the copies dup2 makes on 0 and 1
  // lack the flag and stay open. Otherwise the program would hold the writing end of its own input
  // and never see it end.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
    throw std::runtime_error(std::string("pipe failed: ") + std::strerror(errno));
  }
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error(std::string("fork failed: ") + std::strerror(errno));
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    int null_fd = ::open("/dev/null", O_WRONLY);
    ::dup2(null_fd, 2);
    command.Exec();
  }
  ::close(in[0]);
  ::close(out[1]);
  // The child's ends are closed here by now: while the parent still held out[1], reading would
  // never report the end of the output.
  return PipeSession(pid, in[1], out[0]);
}

// The source is left with -1 for pid and descriptors, so its destructor neither kills the program
// nor closes the pipes.
PipeSession::PipeSession(PipeSession&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      input_fd_(std::exchange(other.input_fd_, -1)),
      output_fd_(std::exchange(other.output_fd_, -1)),
      reaped_(other.reaped_),
      output_(std::move(other.output_)),
      matched_up_to_(other.matched_up_to_) {}

PipeSession::~PipeSession() {
  if (pid_ > 0 && !reaped_) KillAndReap(pid_);
  if (input_fd_ >= 0) ::close(input_fd_);
  if (output_fd_ >= 0) ::close(output_fd_);
}

bool PipeSession::Send(std::string_view bytes) {
  const Clock::time_point deadline = Clock::now() + kSendLimit;
  while (!bytes.empty()) {
    pollfd pipe{input_fd_, POLLOUT, 0};
    if (input_fd_ < 0 || Clock::now() >= deadline ||
        ::poll(&pipe, 1, int(Remaining(deadline).count())) <= 0 || !(pipe.revents & POLLOUT)) {
      ADD_FAILURE() << "could not type " << bytes.size() << " more bytes to the program";
      return false;
    }
    ssize_t n = ::write(input_fd_, bytes.data(), bytes.size());
    // A write may take fewer bytes than offered; the rest goes round again under the same
    // deadline.
    if (n > 0) bytes.remove_prefix(size_t(n));
  }
  return true;
}

bool PipeSession::WaitForOutput(std::string_view text, milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (true) {
    // Looked for before reading, so text that came with an earlier read is found at once, even
    // with a time-out of 0.
    if (TakeMatch(output_, matched_up_to_, text)) return true;
    pollfd pipe{output_fd_, POLLIN, 0};
    if (output_fd_ < 0 || Remaining(deadline).count() == 0 ||
        ::poll(&pipe, 1, int(Remaining(deadline).count())) <= 0) {
      return false;
    }
    char buffer[4096];
    ssize_t n = ::read(output_fd_, buffer, sizeof buffer);
    if (n <= 0) return false;  // the program closed its output
    output_.append(buffer, size_t(n));
  }
}

void PipeSession::CloseOutput() {
  if (output_fd_ >= 0) ::close(output_fd_);
  // With -1 a second close does nothing, WaitForOutput finds only what was already read, and Wait
  // stops reading.
  output_fd_ = -1;
}

void PipeSession::CloseInput() {
  if (input_fd_ >= 0) ::close(input_fd_);
  input_fd_ = -1;
}

// Call it once: after the reap the pid no longer belongs to this session. Output written just
// before the end may still be in the pipe, where WaitForOutput can fetch it.
int PipeSession::Wait(milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (true) {
    int status = 0;
    // WNOHANG returns at once while the program runs, so the deadline is checked on each round.
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      reaped_ = true;
      return ExitCodeOfStatus(status);
    }
    if (Remaining(deadline).count() == 0) {
      KillAndReap(pid_);
      reaped_ = true;
      ADD_FAILURE() << "the program did not end within " << timeout.count() << " ms; killed it";
      return -1;
    }
    // Whatever the program still writes is read, so that it never waits on a full pipe.
    if (output_fd_ >= 0) {
      pollfd pipe{output_fd_, POLLIN, 0};
      // The 5 ms limit also paces the loop while the program is silent.
      if (::poll(&pipe, 1, 5) > 0) {
        char buffer[4096];
        ssize_t n = ::read(output_fd_, buffer, sizeof buffer);
        if (n > 0) output_.append(buffer, size_t(n));
        // At the end of the output poll would return at once each time; closing it moves the loop
        // to the pause below.
        if (n == 0) CloseOutput();
      }
    } else {
      timespec pause{0, 5'000'000};
      ::nanosleep(&pause, nullptr);
    }
  }
}

}  // namespace vtr::testing

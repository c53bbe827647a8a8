/*
 * Runs a program as a child process and plays its caller at the other end of a Unix socket pair.
 * The constructor makes the pair, Start forks the program onto its end or onto /dev/null and a
 * pipe, and the test then sends, waits and hangs up. The reading is done in ReadSome, which
 * gathers the socket, standard output and standard error into three strings; the waiting methods
 * call it in a loop until their deadline. A descriptor of -1 means closed.
 */
#include "support/socket_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "support/child_process.h"

namespace vtr::testing {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr milliseconds kSendLimit{5000};

// Reads errno, so it has to be called straight after the call that failed.
[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string(what) + " failed: " + std::strerror(errno));
}

// Leaves -1 behind, so a second close does nothing and poll passes over the entry.
void CloseIfOpen(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

SocketSession::SocketSession() {
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0) Fail("socketpair");
  caller_socket_ = pair[0];
  program_socket_ = pair[1];
  // Only the program keeps its end: the caller's end closes for good when the test hangs up.
  ::fcntl(caller_socket_, F_SETFD, FD_CLOEXEC);
}

SocketSession::~SocketSession() {
  // The number of a reaped process may belong to another one by now, so only an unreaped one is
  // killed.
  if (pid_ > 0 && !reaped_) KillAndReap(pid_);
  CloseIfOpen(caller_socket_);
  CloseIfOpen(program_socket_);
  CloseIfOpen(output_fd_);
  CloseIfOpen(errors_fd_);
}

void SocketSession::Start(const std::string& program, const std::vector<std::string>& args,
                          const std::filesystem::path& dir, Stdio stdio) {
  // Built before the fork, which leaves the child only the dup2 calls and Exec.
  const ChildCommand command(program, args, dir);

  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) Fail("pipe");
  int ended_input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (ended_input < 0) Fail("open /dev/null");
  pid_ = ::fork();
  if (pid_ < 0) Fail("fork");
  if (pid_ == 0) {
    // The copies made by dup2 are not close-on-exec, so 0, 1 and 2 outlive the exec while the pipe
    // ends they came from close.
    if (stdio == Stdio::kSocket) {
      ::dup2(program_socket_, 0);
      ::dup2(program_socket_, 1);
    } else {
      ::dup2(ended_input, 0);
      ::dup2(out[1], 1);
    }
    ::dup2(err[1], 2);
    command.Exec();
  }
  ::close(ended_input);
  ::close(out[1]);
  ::close(err[1]);
  output_fd_ = out[0];
  errors_fd_ = err[0];
  CloseIfOpen(program_socket_);  // the program holds its end now
}

bool SocketSession::Send(std::string_view bytes) {
  const Clock::time_point deadline = Clock::now() + kSendLimit;
  while (!bytes.empty()) {
    pollfd socket{caller_socket_, POLLOUT, 0};
    if (caller_socket_ < 0 || ::poll(&socket, 1, int(Remaining(deadline).count())) <= 0 ||
        !(socket.revents & POLLOUT)) {
      ADD_FAILURE() << "could not send " << bytes.size() << " more bytes to the program";
      return false;
    }
    // May take only part of the bytes; the rest goes in the next round under the same deadline.
    // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that would end the test.
    ssize_t n = ::send(caller_socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n > 0) bytes.remove_prefix(size_t(n));
    if (n < 0 && errno != EINTR && errno != EAGAIN) {
      ADD_FAILURE() << "send failed: " << std::strerror(errno);
      return false;
    }
  }
  return true;
}

bool SocketSession::ReadSome(milliseconds wait) {
  pollfd watched[3] = {
      {caller_socket_, POLLIN, 0}, {output_fd_, POLLIN, 0}, {errors_fd_, POLLIN, 0}};
  if (caller_socket_ < 0 && output_fd_ < 0 && errors_fd_ < 0) return false;
  if (::poll(watched, 3, int(wait.count())) <= 0) return true;
  int* fds[3] = {&caller_socket_, &output_fd_, &errors_fd_};
  std::string* texts[3] = {&received_, &output_, &errors_};
  for (int i = 0; i < 3; ++i) {
    if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    char buffer[4096];
    ssize_t n = ::read(*fds[i], buffer, sizeof buffer);
    if (n > 0) texts[i]->append(buffer, size_t(n));
    // A pipe at its end would be reported ready at every poll, so it is closed and drops out.
    if (n == 0 && i > 0) CloseIfOpen(*fds[i]);  // the socket stays open until the test hangs up
    if (n == 0 && i == 0) return false;
  }
  return true;
}

bool SocketSession::WaitForOutput(std::string_view text, milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (true) {
    // Searches before looking at the clock, so text that is already here counts even with a
    // time-out of 0.
    if (TakeMatch(received_, matched_up_to_, text)) return true;
    if (Remaining(deadline).count() == 0 || !ReadSome(Remaining(deadline))) return false;
  }
}

bool SocketSession::WaitForBytes(size_t count, milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (received_.size() < count) {
    if (Remaining(deadline).count() == 0 || !ReadSome(Remaining(deadline))) return false;
  }
  return true;
}

void SocketSession::Hangup() { CloseIfOpen(caller_socket_); }

int SocketSession::Wait(milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (true) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      reaped_ = true;
      while (ReadSome(milliseconds{0}) && (output_fd_ >= 0 || errors_fd_ >= 0)) {
      }
      return ExitCodeOfStatus(status);
    }
    if (Remaining(deadline).count() == 0) {
      KillAndReap(pid_);
      reaped_ = true;
      ADD_FAILURE() << "the program did not end within " << timeout.count() << " ms; killed it";
      return -1;
    }
    // Serves as the pause between two looks at the process and keeps draining the pipes, since a
    // full one would block the program.
    ReadSome(milliseconds{5});
  }
}

}  // namespace vtr::testing

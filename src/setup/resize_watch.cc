#include "setup/resize_watch.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace vtr {

namespace {

// The pipe's writing end, for the signal handler, which can reach nothing else.
volatile sig_atomic_t resize_pipe_write_fd = -1;
struct sigaction previous_action {};

void OnResize(int) {
  const int saved_errno = errno;
  const char byte = 1;
  // A full pipe already holds a resize that has not been taken: this one can be dropped.
  if (resize_pipe_write_fd >= 0) (void)!::write(resize_pipe_write_fd, &byte, 1);
  errno = saved_errno;
}

}  // namespace

ResizeWatch::ResizeWatch() {
  int fds[2];
  if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return;  // no pipe: sizes are asked at waits only
  read_fd_ = fds[0];
  resize_pipe_write_fd = fds[1];
  struct sigaction action {};
  action.sa_handler = OnResize;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGWINCH, &action, &previous_action);
}

ResizeWatch::~ResizeWatch() {
  if (read_fd_ < 0) return;
  ::sigaction(SIGWINCH, &previous_action, nullptr);
  const int write_fd = resize_pipe_write_fd;
  resize_pipe_write_fd = -1;
  ::close(write_fd);
  ::close(read_fd_);
}

void ResizeWatch::AddToWait(std::vector<pollfd>& watched) {
  watched.push_back({read_fd_, POLLIN, 0});
}

void ResizeWatch::Serve(std::span<const pollfd> ready) {
  if (ready.empty() || !(ready[0].revents & POLLIN)) return;
  char bytes[64];
  while (::read(read_fd_, bytes, sizeof bytes) > 0) {
  }
  resized_ = true;
}

bool ResizeWatch::TakeResize() {
  const bool resized = resized_;
  resized_ = false;
  return resized;
}

}  // namespace vtr

/*
 * Puts a descriptor number through a chain of checks and returns the problem of the first that
 * fails. Later checks lean on earlier ones: socket options are asked only of an open socket.
 */
#include "platform/terminal/socket_handle.h"

#include <sys/socket.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>

namespace vtr {

namespace {

const char* KindOfFile(mode_t mode) {
  if (S_ISREG(mode)) return "is a file, not a socket";
  if (S_ISFIFO(mode)) return "is a pipe, not a socket";
  if (S_ISCHR(mode)) return "is a terminal or device, not a socket";
  if (S_ISDIR(mode)) return "is a folder, not a socket";
  return "is not a socket";
}

}  // namespace

Status CheckSocketHandle(uint64_t handle) {
  // Checked before the cast, which could otherwise turn a number such as 4294967296 into
  // descriptor 0.
  if (handle > uint64_t(INT_MAX)) return Problem("is out of range");
  const int fd = static_cast<int>(handle);
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    return Problem(errno == EBADF ? "is not open" : "cannot be examined");
  }
  if (!S_ISSOCK(status.st_mode)) return Problem(KindOfFile(status.st_mode));
  int type = 0, listening = 0;
  socklen_t length = sizeof type;
  if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM) {
    return Problem("is not a stream socket");
  }
  // getsockopt writes the result's size into length, so it is set afresh for each call.
  length = sizeof listening;
  if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) == 0 && listening) {
    return Problem("is a listening socket, not a connection");
  }
  return {};
}

}  // namespace vtr

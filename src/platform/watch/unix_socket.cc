/*
 * Makes, connects and checks Unix packet sockets, and moves single packets over them without
 * waiting. ConnectTo builds on SocketAddress and PacketSocket and hands the caller a descriptor to
 * close; ReceivePacket and SendPacket then work on it, repeating a call that a signal cut short.
 */
#include "platform/watch/unix_socket.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vtr {

namespace {
// No packet between door and watcher is longer than a screen frame; room for one more byte
// tells a longer packet (cut by the kernel) from one of exactly this size.
constexpr size_t kLongestPacket = 8192;
}  // namespace

std::optional<sockaddr_un> SocketAddress(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string& text = path.native();
  // The size must stay below that of sun_path, because the copy includes the closing NUL.
  if (text.empty() || text.size() >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

bool OwnSocket(const struct stat& status) {
  return S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid() &&
         (status.st_mode & (S_IXUSR | S_IRWXG | S_IRWXO)) == 0;
}

bool PeerIsOwnUser(int fd) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
         credentials.uid == ::geteuid();
}

int PacketSocket() { return ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

int ConnectTo(const std::filesystem::path& path) {
  std::optional<sockaddr_un> address = SocketAddress(path);
  if (!address) {
    errno = ENAMETOOLONG;
    return -1;
  }
  int fd = PacketSocket();
  if (fd < 0) return -1;
  int result;
  do {
    result = ::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
  } while (result < 0 && errno == EINTR);
  if (result < 0) {
    // close may change errno, and WatchEndpoint::RemoveStale goes by ECONNREFUSED from here to
    // recognise an endpoint nobody listens on.
    int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

long ReceivePacket(int fd, std::string& packet) {
  packet.resize(kLongestPacket);
  ssize_t n;
  do {
    n = ::recv(fd, packet.data(), packet.size(), MSG_DONTWAIT);
  } while (n < 0 && errno == EINTR);
  // An error or a departed peer leaves the packet empty, not at the full buffer size.
  packet.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return static_cast<long>(n);
}

bool SendPacket(int fd, const std::string& packet) {
  ssize_t n;
  do {
    // MSG_NOSIGNAL makes a closed peer an EPIPE error instead of a SIGPIPE, which by default would
    // end the process.
    n = ::send(fd, packet.data(), packet.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(packet.size());
}

}  // namespace vtr

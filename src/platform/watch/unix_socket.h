#pragma once

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <filesystem>
#include <optional>
#include <string>

namespace vtr {

// Small pieces of the Unix sockets between a door and its watchers.

// The address of a socket at `path`; nothing when the path is too long for one.
std::optional<sockaddr_un> SocketAddress(const std::filesystem::path& path);
// A socket file that only the user this program runs as may reach: a socket, owned by that
// user, with no permission beyond its owner's reading and writing (mode 0600 or stricter).
bool OwnSocket(const struct stat& status);
// Whether the process at the other end of a connected socket runs as this program's user.
bool PeerIsOwnUser(int fd);
// A new socket of sequenced packets that never blocks; -1 when none can be had.
int PacketSocket();
// Connects a packet socket to `path`; the connected descriptor, or -1 with errno set.
int ConnectTo(const std::filesystem::path& path);
// Reads one packet into `packet` (resized to it): its size, 0 when the other side has gone, -1
// with errno set (EAGAIN: none waiting).
long ReceivePacket(int fd, std::string& packet);
// Sends one packet whole without waiting: false when it could not go now (or at all).
bool SendPacket(int fd, const std::string& packet);

}  // namespace vtr

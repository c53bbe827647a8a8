/*
 * Holds a watcher's socket to one node's door. Connect checks the endpoint before connecting and
 * the peer after it, then hands over the descriptor, which the destructor closes. What arrives
 * goes from Serve to ReadPackets, which keeps the newest screen in latest_ or the door's refusal
 * in refusal_; keys and presence notices leave through Send. Both directions share closed_: once
 * it is set nothing more is read or sent, yet a screen already decoded can still be taken.
 */
#include "watch/watch_connection.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/watch/unix_socket.h"

namespace vtr {

namespace {

// 60 tries 50 ms apart: a full queue is waited on for about 3 s.
constexpr int kConnectAttempts = 60;
constexpr std::chrono::milliseconds kConnectRetry{50};

}  // namespace

Status WatchConnection::Connect(const std::filesystem::path& folder, uint8_t node,
                                WatchConnection& connection) {
  const std::filesystem::path path = folder / watch::EndpointName(node);
  struct stat status {};
  // lstat does not follow a symbolic link, so OwnSocket judges the entry itself, not what a link
  // points to.
  if (::lstat(path.c_str(), &status) != 0)
    return Problem("no door is running on node " + std::to_string(node));
  if (!OwnSocket(status)) return Problem(path.string() + " is not a socket of this user's alone");
  int fd = ConnectTo(path);
  // The door takes a few newcomers a second; the others wait in its queue, and when the queue is
  // full they are told to try again.
  for (int attempt = 0; fd < 0 && errno == EAGAIN && attempt < kConnectAttempts; ++attempt) {
    std::this_thread::sleep_for(kConnectRetry);
    fd = ConnectTo(path);
  }
  if (fd < 0) {
    // A socket's file can outlast the process that listened on it; connecting to it is then
    // refused, which means the same as no file.
    if (errno == ECONNREFUSED) return Problem("no door is running on node " + std::to_string(node));
    return Problem(path.string() + ": " + std::strerror(errno));
  }
  if (!PeerIsOwnUser(fd)) {
    ::close(fd);
    return Problem("the door on node " + std::to_string(node) + " runs as another user");
  }
  // Set only once every check has passed, so a failed Connect leaves a fresh connection at -1.
  connection.fd_ = fd;
  return {};
}

WatchConnection::~WatchConnection() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<watch::ScreenFrame> WatchConnection::TakeScreen() {
  std::optional<watch::ScreenFrame> frame = std::move(latest_);
  // A moved-from optional still holds a value; without the reset WaitOver would stay true.
  latest_.reset();
  return frame;
}

std::optional<watch::ScreenFrame> WatchConnection::AwaitScreen(int timeout_ms) {
  if (!latest_ && !closed_ && fd_ >= 0) {
    pollfd watched{fd_, POLLIN, 0};
    if (::poll(&watched, 1, timeout_ms) > 0) Serve(std::span(&watched, 1));
  }
  return TakeScreen();
}

void WatchConnection::SendKey(Key key) { Send(watch::EncodeKey(key)); }

void WatchConnection::SayStillHere() {
  if (std::chrono::steady_clock::now() - last_sent_ >= watch::kPresenceInterval) {
    Send(watch::EncodePresence());
  }
}

void WatchConnection::Send(const std::string& packet) {
  if (closed_ || fd_ < 0) return;
  if (SendPacket(fd_, packet)) {
    // A key counts as a sign of presence too. A dropped packet leaves the time alone, so the
    // presence notice stays due.
    last_sent_ = std::chrono::steady_clock::now();
  } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
    closed_ = true;
  }
}

void WatchConnection::AddToWait(std::vector<pollfd>& watched) {
  if (!closed_ && fd_ >= 0) watched.push_back({fd_, POLLIN, 0});
}

void WatchConnection::Serve(std::span<const pollfd> ready) {
  if (closed_ || ready.empty()) return;
  // Read before the hang-up is looked at, so that a last screen or refusal still queued is not
  // lost.
  if (ready[0].revents & POLLIN) ReadPackets();
  if (ready[0].revents & (POLLHUP | POLLERR | POLLNVAL)) closed_ = true;
}

void WatchConnection::ReadPackets() {
  // Reads until nothing is left: of three queued screens only the third stays in latest_.
  for (;;) {
    long n = ReceivePacket(fd_, packet_);
    if (n == 0) {
      closed_ = true;
      return;
    }
    if (n < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK) closed_ = true;
      return;
    }
    if (auto frame = watch::DecodeScreen(packet_)) {
      latest_ = std::move(frame);
    } else if (auto refusal = watch::DecodeRefusal(packet_)) {
      refusal_ = std::move(refusal);
      closed_ = true;  // the door closes the connection after it
      return;
    }
  }
}

}  // namespace vtr

#include "platform/watch/watch_endpoint.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/watch/unix_socket.h"
#include "platform/watch/watch_protocol.h"

namespace vtr {

namespace {

constexpr int kBacklog = 4;
// Keys a watcher typed that the door has not read yet; more are dropped.
constexpr size_t kMostQueuedKeys = 64;
// Room for a few screens in a watcher's socket: enough to show typing smoothly, too little for a
// stalled watcher to hold much.
constexpr int kWatcherSendBuffer = 16 * 1024;

std::string SystemError(int error) { return std::strerror(error); }

}  // namespace

WatchEndpoint::WatchEndpoint(std::filesystem::path folder, Now now)
    : folder_(std::move(folder)), now_(std::move(now)) {}

WatchEndpoint::~WatchEndpoint() { Close(); }

Status WatchEndpoint::Open(uint8_t node) {
  Close();
  node_ = node;
  path_ = folder_ / watch::EndpointName(node);
  if (!SocketAddress(path_)) return Problem("the folder's path is too long for the watch socket");
  listener_ = PacketSocket();
  if (listener_ < 0) return Problem("no socket for watchers: " + SystemError(errno));
  Status bound = Bind();
  if (!bound.ok()) {
    ::close(listener_);
    listener_ = -1;
  }
  return bound;
}

Status WatchEndpoint::Bind() {
  sockaddr_un address = *SocketAddress(path_);
  auto bind = [&] {
    // Created with mode 0600, so that no other user can ever connect.
    mode_t mask = ::umask(S_IXUSR | S_IRWXG | S_IRWXO);
    int result = ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    int error = errno;
    ::umask(mask);
    errno = error;
    return result;
  };
  if (bind() < 0) {
    if (errno != EADDRINUSE) return Problem(path_.string() + ": " + SystemError(errno));
    if (Status removed = RemoveStale(); !removed.ok()) return removed;
    if (bind() < 0) return Problem(path_.string() + ": " + SystemError(errno));
  }
  struct stat status {};
  if (::lstat(path_.c_str(), &status) != 0 || !OwnSocket(status)) {
    ::unlink(path_.c_str());
    return Problem(path_.string() + " is not a socket of this user's alone");
  }
  device_ = status.st_dev;
  inode_ = status.st_ino;
  if (::listen(listener_, kBacklog) < 0) {
    ::unlink(path_.c_str());
    return Problem(path_.string() + ": " + SystemError(errno));
  }
  return {};
}

Status WatchEndpoint::RemoveStale() {
  struct stat status {};
  if (::lstat(path_.c_str(), &status) != 0) return {};  // gone meanwhile
  if (!S_ISSOCK(status.st_mode) || status.st_uid != ::geteuid()) {
    return Problem(path_.string() + " is in the way (not a socket of this user)");
  }
  int probe = ConnectTo(path_);
  if (probe >= 0) {
    ::close(probe);
    return Problem("a door is running on node " + std::to_string(node_) + " already (" +
                   path_.string() + ")");
  }
  if (errno != ECONNREFUSED) return Problem(path_.string() + ": " + SystemError(errno));
  // Nobody listens: the door that made it ended without taking it away.
  if (::unlink(path_.c_str()) != 0 && errno != ENOENT) {
    return Problem(path_.string() + ": " + SystemError(errno));
  }
  return {};
}

void WatchEndpoint::Close() {
  for (Peer& peer : peers_) ::close(peer.fd);
  peers_.clear();
  if (listener_ < 0) return;
  ::close(listener_);
  listener_ = -1;
  // Only the endpoint this door made is taken away, never one that took its place.
  struct stat status {};
  if (::lstat(path_.c_str(), &status) == 0 && status.st_dev == device_ && status.st_ino == inode_) {
    ::unlink(path_.c_str());
  }
}

void WatchEndpoint::SetGamblerName(std::string_view name) {
  gambler_ = std::string(name.substr(0, watch::kGamblerLength));
  if (peers_.empty()) return;
  Refresh();
  for (Peer& peer : peers_) SendFrame(peer);
}

void WatchEndpoint::ShowFrom(LocalScreenSource source) {
  screen_ = std::move(source);
  if (peers_.empty() || !screen_) return;
  Refresh();
  for (Peer& peer : peers_) {
    if (!peer.waiting_for_room) SendFrame(peer);
  }
}

void WatchEndpoint::Refresh() {
  if (!screen_) return;
  std::string frame = watch::EncodeScreen(screen_(), node_, gambler_);
  if (frame == frame_) return;
  frame_ = std::move(frame);
  ++version_;
}

void WatchEndpoint::SendFrame(Peer& peer) {
  if (peer.gone || frame_.empty() || peer.shown == version_) return;
  if (SendPacket(peer.fd, frame_)) {
    peer.shown = version_;
    peer.waiting_for_room = false;
    return;
  }
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS) {
    peer.waiting_for_room = true;  // the latest frame goes when it has room
  } else {
    peer.gone = true;
  }
}

std::optional<Key> WatchEndpoint::TakeKey() {
  if (keys_.empty()) return std::nullopt;
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void WatchEndpoint::AddToWait(std::vector<pollfd>& watched) {
  if (listener_ < 0) return;
  // The listener keeps its place first; once the second's accepts are used up it is not watched
  // (a negative descriptor), and the wait's own time-out brings the next second.
  watched.push_back({MayAccept(now_()) ? listener_ : -1, POLLIN, 0});
  for (const Peer& peer : peers_) {
    watched.push_back({peer.fd, short(POLLIN | (peer.waiting_for_room ? POLLOUT : 0)), 0});
  }
}

void WatchEndpoint::Serve(std::span<const pollfd> ready) {
  if (listener_ < 0 || ready.empty()) return;
  // The entries are in the order AddToWait gave them: the listener, then the watchers then known.
  const size_t known = std::min(peers_.size(), ready.size() - 1);
  for (size_t i = 0; i < known; ++i) {
    Peer& peer = peers_[i];
    short events = ready[i + 1].revents;
    if (events & POLLIN) ReadKeys(peer);
    if (events & (POLLHUP | POLLERR | POLLNVAL)) peer.gone = true;
    if ((events & POLLOUT) && !peer.gone) {
      Refresh();
      SendFrame(peer);
    }
  }
  std::erase_if(peers_, [](const Peer& peer) {
    if (peer.gone) ::close(peer.fd);
    return peer.gone;
  });
  if (ready[0].revents & POLLIN) Accept();
}

bool WatchEndpoint::MayAccept(TimePoint now) {
  if (now - accept_second_ >= std::chrono::seconds{1}) {
    accept_second_ = now;
    accepted_this_second_ = 0;
  }
  return accepted_this_second_ < kAcceptsPerSecond;
}

void WatchEndpoint::Accept() {
  const TimePoint now = now_();
  while (MayAccept(now)) {
    int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;  // none waiting (or it went away again)
    ++accepted_this_second_;
    if (!PeerIsOwnUser(fd)) {
      ::close(fd);
      continue;
    }
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kWatcherSendBuffer, sizeof kWatcherSendBuffer);
    if (peers_.size() >= kMostWatchers) {
      AdmitBeyondTheMost(fd, now);
      continue;
    }
    peers_.push_back({fd, now});
    Refresh();
    SendFrame(peers_.back());
  }
}

void WatchEndpoint::AdmitBeyondTheMost(int fd, TimePoint now) {
  auto silent_longest =
      std::min_element(peers_.begin(), peers_.end(),
                       [](const Peer& a, const Peer& b) { return a.heard_from < b.heard_from; });
  if (silent_longest == peers_.end() || now - silent_longest->heard_from < watch::kSilenceAllowed) {
    Refuse(fd, watch::Refusal::kFull);
    return;
  }
  Refuse(silent_longest->fd, watch::Refusal::kGaveWay);
  *silent_longest = Peer{fd, now};
  Refresh();
  SendFrame(*silent_longest);
}

void WatchEndpoint::Refuse(int fd, watch::Refusal why) {
  SendPacket(fd, watch::EncodeRefusal({why, node_, kMostWatchers, gambler_}));
  ::close(fd);
}

void WatchEndpoint::ReadKeys(Peer& peer) {
  for (;;) {
    long n = ReceivePacket(peer.fd, packet_);
    if (n == 0) {
      peer.gone = true;  // the watcher left
      return;
    }
    if (n < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK) peer.gone = true;
      return;
    }
    peer.heard_from = now_();  // a key or a "still here": the watcher is there
    std::optional<Key> key = watch::DecodeKey(packet_);
    if (key && keys_.size() < kMostQueuedKeys) keys_.push_back(*key);
  }
}

}  // namespace vtr

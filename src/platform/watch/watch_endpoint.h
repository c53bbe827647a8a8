#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process/result.h"
#include "platform/screen/local_link.h"
#include "platform/watch/watch_protocol.h"

namespace vtr {

// A door's endpoint for `vantorra-watch`: a socket in the door folder, open to the door's own
// user only (mode 0600, and a peer of another user is turned away), through which watchers get
// the node's local screen and send the local keyboard's keys.
//
// Costs: with nobody watching, the door does nothing more than have the socket in its waits'
// poll. A watcher is sent whole screens without waiting: one that does not read gets nothing
// more until it has room again, and is then sent the latest screen only, so a stalled watcher
// never delays the door and nothing piles up for it.
//
// Watchers: at most kMostWatchers at a time. A newcomer beyond them takes the place of the
// watcher that has been silent the longest (sent no key and no "still here" for the allowed
// silence, watch_protocol.h), which is told so; when none is silent, the newcomer is told that the
// node has its most watchers. Either way the connection is then closed. A watcher of this version
// says it is there every few seconds, so the SysOp's own watcher never gives way to connections
// that only sit there, however many of them there were before it.
// Accepting is bounded: at most kAcceptsPerSecond connections a second are taken; the others
// wait in the listener's queue (or are refused by the system when it is full) while the listener
// is left out of the waits until the second is over, so that a loop that connects and closes as
// fast as it can costs the door a few accepts a second.
class WatchEndpoint final : public LocalLink {
 public:
  static constexpr size_t kMostWatchers = 4;
  static constexpr int kAcceptsPerSecond = 8;
  using TimePoint = std::chrono::steady_clock::time_point;
  // The time the endpoint goes by (the machine's steady clock, unless a test gives its own).
  using Now = std::function<TimePoint()>;

  explicit WatchEndpoint(std::filesystem::path folder, Now now = std::chrono::steady_clock::now);
  ~WatchEndpoint() override;
  WatchEndpoint(const WatchEndpoint&) = delete;
  WatchEndpoint& operator=(const WatchEndpoint&) = delete;

  // Opens the node's endpoint. One left by a door on that node that died is removed first; a
  // live one, or anything else in its place, is left alone. Says why when it could not be opened
  // (the door then runs unwatched).
  Status Open(uint8_t node) override;
  bool open() const { return listener_ >= 0; }
  const std::filesystem::path& path() const { return path_; }
  void SetGamblerName(std::string_view name) override;
  size_t watchers() const { return peers_.size(); }

  void ShowFrom(LocalScreenSource source) override;
  std::optional<Key> TakeKey() override;
  void AddToWait(std::vector<pollfd>& watched) override;
  void Serve(std::span<const pollfd> ready) override;
  bool WaitOver() const override { return !keys_.empty(); }

 private:
  struct Peer {
    int fd = -1;
    TimePoint heard_from{};         // when it connected or last sent a packet
    uint64_t shown = 0;             // the frame version this watcher has
    bool waiting_for_room = false;  // its last frame did not go: sent again when it has room
    bool gone = false;
  };

  Status Bind();
  // A socket in the endpoint's place: removed when no door listens there any more.
  Status RemoveStale();
  void Accept();
  // Whether the second's bound of accepts leaves room for one more now.
  bool MayAccept(TimePoint now);
  // Takes a newcomer on the node that has its most watchers: in the place of the one silent the
  // longest, or not at all (it is told why and closed).
  void AdmitBeyondTheMost(int fd, TimePoint now);
  void Refuse(int fd, watch::Refusal why);
  void ReadKeys(Peer& peer);
  // The frame of the screen as it stands, when it differs from the last one built.
  void Refresh();
  void SendFrame(Peer& peer);
  void Close();

  std::filesystem::path folder_;
  Now now_;
  TimePoint accept_second_{};  // when the second of the latest accepts began
  int accepted_this_second_ = 0;
  std::filesystem::path path_;
  uint8_t node_ = 0;
  int listener_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::string gambler_;
  LocalScreenSource screen_;
  std::string frame_;
  uint64_t version_ = 0;
  std::vector<Peer> peers_;
  std::deque<Key> keys_;
  std::string packet_;
};

}  // namespace vtr

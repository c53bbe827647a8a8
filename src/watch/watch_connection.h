#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/process/result.h"
#include "platform/terminal/terminal.h"
#include "platform/watch/watch_protocol.h"

namespace vtr {

// A watcher's connection to the door on one node: the node's screens as they come, the keys
// typed here sent as the local keyboard's. Its socket joins the watcher's terminal waits.
class WatchConnection final : public WaitSource {
 public:
  // Connects to the node's endpoint in the door folder. The endpoint must be a socket of this
  // user's alone, and the door at its other end must run as this user. Says why not otherwise.
  // A door whose queue of newcomers is full is tried again for a few seconds.
  static Status Connect(const std::filesystem::path& folder, uint8_t node,
                        WatchConnection& connection);

  WatchConnection() = default;
  ~WatchConnection() override;
  WatchConnection(const WatchConnection&) = delete;
  WatchConnection& operator=(const WatchConnection&) = delete;

  // The latest screen that came and was not taken yet (older ones are passed over).
  std::optional<watch::ScreenFrame> TakeScreen();
  // Waits up to `timeout` for a screen, serving nothing else meanwhile.
  std::optional<watch::ScreenFrame> AwaitScreen(int timeout_ms);
  // Sends a key to the door; a key the door has no room for now is dropped.
  void SendKey(Key key);
  // Tells the door the watcher is still there, when nothing has gone to it for a while
  // (watch::kPresenceInterval).
  void SayStillHere();
  // The door has gone (its visit ended), the connection broke, or the door turned this watcher
  // away (refusal()).
  bool closed() const { return closed_; }
  // Why the door did not take this watcher, or no longer keeps it; nothing when it did not say.
  const std::optional<watch::RefusalNotice>& refusal() const { return refusal_; }

  void AddToWait(std::vector<pollfd>& watched) override;
  void Serve(std::span<const pollfd> ready) override;
  bool WaitOver() const override { return closed_ || latest_.has_value(); }

 private:
  void ReadPackets();
  void Send(const std::string& packet);

  int fd_ = -1;
  std::chrono::steady_clock::time_point last_sent_ = std::chrono::steady_clock::now();
  std::optional<watch::RefusalNotice> refusal_;
  bool closed_ = false;
  std::optional<watch::ScreenFrame> latest_;
  std::string packet_;
};

}  // namespace vtr

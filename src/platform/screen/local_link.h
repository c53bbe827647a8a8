#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/process/result.h"
#include "platform/screen/shadow_screen.h"
#include "platform/terminal/terminal.h"

namespace vtr {

// The SysOp's side of a visit held away from the caller's terminal: the local screen shown to
// whoever watches the node, and the keys typed there, which are the local keyboard's. Its
// descriptors join the terminal's waits (WaitSource); a wait ends early when a key has come.
// Where the local screen is read when it is needed.
using LocalScreenSource = std::function<const ShadowScreen&()>;

class LocalLink : public WaitSource {
 public:
  // Makes the node reachable for whoever watches it; says why not when it cannot be (the door
  // then runs unwatched).
  virtual Status Open(uint8_t node) = 0;
  // The gambler on line, for the list of nodes in play.
  virtual void SetGamblerName(std::string_view name) = 0;
  // The local screen as it stands, before the program waits, read through `source` only when
  // someone is shown it (so that with nobody watching it need not be worked out at all); nothing
  // when the screen is gone. The source is read again in later waits (a watcher that comes, or
  // has room again), until the next call.
  virtual void ShowFrom(LocalScreenSource source) = 0;
  // The same for a screen that stands as it is; nothing when the screen is gone.
  void Show(const ShadowScreen* screen) {
    if (screen == nullptr) return ShowFrom(nullptr);
    ShowFrom([screen]() -> const ShadowScreen& { return *screen; });
  }
  // The oldest key typed on the local keyboard that has not been taken yet.
  virtual std::optional<Key> TakeKey() = 0;
};

}  // namespace vtr

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/process/result.h"
#include "platform/screen/shadow_screen.h"
#include "platform/terminal/terminal.h"

namespace vtr {

// The SysOp's side of a visit held away from the caller's terminal: the local screen shown to
// whoever watches the node, and the keys typed there, which are the local keyboard's. Its
// descriptors join the terminal's waits (WaitSource); a wait ends early when a key has come.
class LocalLink : public WaitSource {
 public:
  // Makes the node reachable for whoever watches it; says why not when it cannot be (the door
  // then runs unwatched).
  virtual Status Open(uint8_t node) = 0;
  // The gambler on line, for the list of nodes in play.
  virtual void SetGamblerName(std::string_view name) = 0;
  // The local screen as it stands, before the program waits; nothing when the screen is gone.
  // Whoever watches is shown it; with nobody watching this costs nothing. The screen is read
  // again in later waits (a watcher that comes, or has room again), until the next call.
  virtual void Show(const ShadowScreen* screen) = 0;
  // The oldest key typed on the local keyboard that has not been taken yet.
  virtual std::optional<Key> TakeKey() = 0;
};

}  // namespace vtr

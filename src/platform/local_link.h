#pragma once

#include <optional>

#include "platform/shadow_screen.h"
#include "platform/terminal.h"

namespace vtr {

// The SysOp's side of a visit held away from the caller's terminal: the local screen shown to
// whoever watches the node, and the keys typed there, which are the local keyboard's. Its
// descriptors join the terminal's waits (WaitSource); a wait ends early when a key has come.
class LocalLink : public WaitSource {
 public:
  // The local screen as it stands, before the program waits; nothing when the screen is gone.
  // Whoever watches is shown it; with nobody watching this costs nothing.
  virtual void Show(const ShadowScreen* screen) = 0;
  // The oldest key typed on the local keyboard that has not been taken yet.
  virtual std::optional<Key> TakeKey() = 0;
};

}  // namespace vtr

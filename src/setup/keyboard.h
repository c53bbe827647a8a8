#pragma once

#include <cstdint>
#include <stdexcept>

#include "platform/terminal.h"

namespace vtr {

inline constexpr uint8_t kBackspaceKey = 8;
inline constexpr uint8_t kEnterKey = 13;
inline constexpr uint8_t kEscapeKey = 27;

// The SysOp's keys. Before it waits, a console shows the local screen as it is.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Blocks until a key comes; raises KeyboardClosed when no key can come any more.
  virtual Key ReadKey() = 0;
};

class KeyboardClosed : public std::runtime_error {
 public:
  KeyboardClosed() : std::runtime_error("the keyboard is closed") {}
};

// The next ordinary key's code (1-255). Extended keys (cursor and function keys) have no use in
// the setup program and are skipped, so that their scan codes are never taken for letters.
uint8_t ReadKeyCode(Keyboard& keys);
// The same, with a-z turned to upper case.
uint8_t ReadUpperKey(Keyboard& keys);

}  // namespace vtr

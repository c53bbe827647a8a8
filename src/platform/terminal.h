#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

namespace vtr {

// One key in the PC keyboard model: an ordinary character (code 1-255), or an extended key
// (code 0 followed by the PC scan code).
struct Key {
  uint8_t code = 0;
  uint8_t scan = 0;

  bool extended() const { return code == 0; }
  friend bool operator==(const Key&, const Key&) = default;
};

struct KeyEvent {
  enum class Kind { kKey, kTimeout, kClosed };
  Kind kind = Kind::kTimeout;
  Key key;
};

// The caller's terminal: bytes out, keys in.
class Terminal {
 public:
  virtual ~Terminal() = default;
  // Queues bytes for the caller; nothing need reach the caller before Flush.
  virtual void Write(std::string_view bytes) = 0;
  virtual void Flush() = 0;
  // Blocks until a key arrives, the time-out passes, or the input is closed (the caller hung up).
  // What is queued is sent before the wait, unless a key has already arrived: keys typed ahead
  // are taken without a write each, and their echo goes out with the rest at the next wait.
  virtual KeyEvent WaitKey(std::chrono::milliseconds timeout) = 0;
};

}  // namespace vtr

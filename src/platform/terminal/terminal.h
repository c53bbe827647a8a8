#pragma once

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/process/hang_up_cause.h"
#include "platform/time/clock.h"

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
  HangUpCause cause = HangUpCause::kInputClosed;  // of kClosed
  // The key was typed on the SysOp's local keyboard (only there do the SysOp's keys count).
  bool from_local_keyboard = false;
};

// Descriptors that a terminal's waits watch besides its own, in the same poll: a program waits
// in one place for its caller and for whatever else it serves.
class WaitSource {
 public:
  WaitSource() = default;
  WaitSource(const WaitSource&) = delete;
  WaitSource& operator=(const WaitSource&) = delete;
  virtual ~WaitSource() = default;
  // Adds the descriptors to watch, each with the events wanted, to `watched`.
  virtual void AddToWait(std::vector<pollfd>& watched) = 0;
  // What the poll found on the descriptors this source added, in the order it added them.
  virtual void Serve(std::span<const pollfd> ready) = 0;
  // Something has come that the terminal's owner must look at now: a key wait ends early.
  virtual bool WaitOver() const = 0;
};

// The caller's terminal: bytes out, keys in.
class Terminal {
 public:
  Terminal() = default;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  virtual ~Terminal() = default;
  // Queues bytes for the caller; nothing need reach the caller before Flush.
  virtual void Write(std::string_view bytes) = 0;
  // Sends what is queued. A caller who is slow to take it may get the rest during the waits that
  // follow (WaitKey, Delay): the door never blocks in a write.
  virtual void Flush() = 0;
  // Blocks until a key arrives, the time-out passes, or the terminal closes (the caller hung up,
  // or the session was ended from outside). What is queued is sent before the wait, unless a key
  // has already arrived: keys typed ahead are taken without a write each, and their echo goes out
  // with the rest at the next wait.
  virtual KeyEvent WaitKey(std::chrono::milliseconds timeout) = 0;
  // Lets `duration` pass on the clock while the keys that arrive are kept for later; ends at once
  // (kClosed) when the terminal closes or the input ends, else gives kTimeout.
  virtual KeyEvent Delay(Clock& clock, std::chrono::milliseconds duration) {
    clock.Sleep(duration);
    return {};
  }
  // Whether Esc followed by a letter is one key, the Alt key of that letter (a local keyboard has
  // Alt keys), or two keys, Esc and then the letter (a caller's terminal).
  virtual void SetAltKeys(bool /*alt_keys*/) {}
  // Watches the source's descriptors in every wait from now on (nothing: no longer).
  virtual void WatchAlso(WaitSource* /*source*/) {}
  // The caller's terminal echoes the keys typed there itself (a telnet client that told the door
  // not to echo them), so the door must not.
  virtual bool CallerEchoes() const { return false; }
};

}  // namespace vtr

#pragma once

#include <cstdint>

namespace vtr::compare {

// What passes between vantorra-compare and the clock library loaded into the program it plays:
// the library tells each wait that would block, and blocks until the player answers.

// The variables the library reads.
inline constexpr const char* kControlFdVariable = "VTR_COMPARE_CONTROL_FD";
inline constexpr const char* kStartVariable = "VTR_COMPARE_START";  // seconds since 1970 (UTC)
inline constexpr const char* kSeedVariable = "VTR_COMPARE_SEED";
// The descriptor number the control socket has in the program.
inline constexpr int kControlFd = 200;

// A wait of the program that nothing ends at once.
struct WaitNotice {
  int64_t elapsed_ns = 0;       // the program's time since it started
  int64_t timeout_ms = -1;      // how long the wait would last; -1 without end
  uint64_t terminal_bytes = 0;  // bytes written to a terminal so far
  uint32_t wants_room = 0;      // 1: the wait is (also) for room to write
};

// The player's answers.
enum class WaitReply : char {
  kTimePasses = 'T',  // the wait's time passes at once and the wait times out
  kKeysSent = 'K',    // keys are on their way: the wait ends when they come
  kLookAgain = 'R',   // the output was read: look again for what the wait is for
};

}  // namespace vtr::compare

#pragma once

#include <cstdint>

namespace vtr {

// Why the caller is gone, when a visit ends as a hang-up.
enum class HangUpCause : uint8_t {
  // The caller hung up or the connection dropped: the input ended, the output failed or took
  // nothing for a minute, or SIGHUP came.
  kInputClosed,
  kIdle,         // no key came for the idle time-out
  kTerminated,   // SIGTERM: the session is ended from outside
  kInterrupted,  // SIGINT
};

}  // namespace vtr

#pragma once

namespace vtr {

// The exit codes of the door program. A run-time error ends it with the error's own code
// (platform/process/errors.h).
inline constexpr int kNormalExitCode = 0;
// The caller hung up (the input closed).
inline constexpr int kHangUpExitCode = 1;
// The visit's minutes ran out.
inline constexpr int kTimeLimitExitCode = 2;
// The current folder cannot be read, or the RASEM folder cannot be entered.
inline constexpr int kDirectoryErrorExitCode = 6;

}  // namespace vtr

#pragma once

#include <fcntl.h>

#include <chrono>

namespace vtr {

// The longest a record lock is waited for: a node that holds one longer is stopped or stuck.
inline constexpr std::chrono::milliseconds kLockWaitLimit{5000};

// Waits for an fcntl lock held by another process, blocked in the kernel: at most `limit`, and
// not at all once a closing signal (SIGHUP, SIGTERM, SIGINT) has come, which also ends a wait at
// once. 0 when the lock is taken, ETIMEDOUT when the time ran out, EINTR after a closing signal,
// or the errno of the failed call.
int WaitForLock(int fd, const struct flock& range,
                std::chrono::milliseconds limit = kLockWaitLimit);

}  // namespace vtr

#pragma once

#include <cstdint>

#include "platform/process/result.h"

namespace vtr {

// Whether a descriptor number that a BBS handed over can carry the caller's connection: an open,
// connected stream socket of this process; otherwise the problem says why not ("is not open",
// "is a pipe", ...).
Status CheckSocketHandle(uint64_t handle);

}  // namespace vtr

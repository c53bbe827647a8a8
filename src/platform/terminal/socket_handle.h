#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vtr {

// Why a descriptor number that a BBS handed over cannot carry the caller's connection ("is not
// open", "is a pipe", ...); nothing when it is an open, connected stream socket of this process.
std::optional<std::string> SocketHandleProblem(uint64_t handle);

}  // namespace vtr

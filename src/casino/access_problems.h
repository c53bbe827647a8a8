#pragma once

#include <optional>

#include "platform/process/errors.h"
#include "visit/visit.h"

namespace vtr {

// Run-time errors whose code alone would send the SysOp the wrong way, given their cause.

// A casino file the door may not open for reading and writing (error 5 on a named file): the
// same error, with the user the door runs as and the owners and modes of the file and its folder
// as its cause. Nothing for any other error.
std::optional<RunTimeError> WithFolderAccessCause(const Visit& visit, const RunTimeError& error);

// The gambler's records stayed locked by another node beyond the door's wait at the login: a
// run-time error 5 that says so, instead of a file's access being denied.
RunTimeError LoginLockedOut(const Visit& visit, const LockUnavailable& error);

}  // namespace vtr

#pragma once

#include <string>

#include "common/usage_table.h"

namespace vtr {

inline constexpr int kInitDone = 0;
// A file exists (without --force), or writing failed.
inline constexpr int kInitRefused = 1;
inline constexpr int kInitBadArguments = 2;

// vantorra-init's flags and exit codes (it reads no environment variable).
ProgramUsage InitUsageTable();

// The text of --help, its lists from the table.
std::string InitUsage();

}  // namespace vtr

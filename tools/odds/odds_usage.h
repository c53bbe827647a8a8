#pragma once

#include <string>

#include "common/usage_table.h"

namespace vtr {

// Bad arguments, or a --game that names no game (as sysexits.h's EX_USAGE).
inline constexpr int kOddsUsageExitCode = 64;
// A round went otherwise than its bet foresaw.
inline constexpr int kOddsRoundFailedExitCode = 1;

// vantorra-odds's flags and exit codes (it reads no environment variable).
ProgramUsage OddsUsageTable();

// The text of --help, its lists from the table.
std::string OddsUsage();

}  // namespace vtr

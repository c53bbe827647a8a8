#pragma once

#include <string>

#include "common/usage_table.h"

namespace vtr {

// vantorra-watch's flags, environment variables and exit codes.
ProgramUsage WatchUsageTable();

// The text of --help, its lists from the table.
std::string WatchUsage();

}  // namespace vtr

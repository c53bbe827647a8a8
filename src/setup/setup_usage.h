#pragma once

#include <ostream>

#include "common/usage_table.h"

namespace vtr {

// vantorra-setup's flags, environment variables and exit codes.
ProgramUsage SetupUsageTable();

// The text of --help, its lists from the table.
void PrintSetupUsage(std::ostream& out);

}  // namespace vtr

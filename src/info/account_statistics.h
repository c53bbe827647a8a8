#pragma once

#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// Key X: the SysOp's bank limits next to the gambler's own bank figures, one column per credit.
CommandResult ShowAccountStatistics(Visit& visit);

}  // namespace vtr

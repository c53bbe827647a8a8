#pragma once

#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// Key W: the day's results of every game, won or lost in each credit, and the turns played.
CommandResult ShowGameStatistics(Visit& visit);

}  // namespace vtr

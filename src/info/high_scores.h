#pragma once

#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// Key Z: the best gambler of the day in each chip colour, from BESTGAMB.VTR.
CommandResult ShowHighScores(Visit& visit);

}  // namespace vtr

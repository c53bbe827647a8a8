#pragma once

#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// Key Y: the visits finished earlier today, from TGAMBLER.VTR, 18 to a page.
CommandResult ShowTodaysPlayers(Visit& visit);

}  // namespace vtr

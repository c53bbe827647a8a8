#pragma once

#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// Draw poker against the pay table on the board: one draw, paid by the final hand.
CommandResult DrawPokerGame(Visit& visit);

}  // namespace vtr

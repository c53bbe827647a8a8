#pragma once

#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// Five-card draw poker against the bank, on minimum stakes with raises.
CommandResult PokerGame(Visit& visit);

}  // namespace vtr

#pragma once

#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// Five-card stud against the bank: a hole card, then one open card at a time with a drop or a
// raise after each.
CommandResult StudPokerGame(Visit& visit);

}  // namespace vtr

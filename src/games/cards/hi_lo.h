#pragma once

#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// Hi-Lo: a pyramid of three rows of cards, each card guessed higher or lower than the one before.
CommandResult HiLoGame(Visit& visit);

}  // namespace vtr

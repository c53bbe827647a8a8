#pragma once

#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// Roulette, game 9: bets of thirteen kinds in one or all three chip colours, then a spin.
CommandResult RouletteGame(Visit& visit);

// A spin of the wheel: the visit's generator re-seeded from the time of day, then a number drawn
// uniformly from 1 to 36.
int SpinRouletteWheel(const Visit& visit);

}  // namespace vtr

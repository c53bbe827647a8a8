#pragma once

#include <cstdint>

#include "common/chips.h"
#include "visit/visit.h"

namespace vtr {

// Chips that come back to the gambler at Roulette and the Slot Machine (a win, a stake given
// back): added to the colour's chips in hand and to the day's tally of the game as they are; the
// tally is not held at its cap here, the chips are capped by the game afterwards.
void CreditChips(Visit& visit, ChipColour colour, GameIndex game, int64_t amount);

}  // namespace vtr

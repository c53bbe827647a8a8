#pragma once

#include <cstdint>

#include "common/chips.h"
#include "table/table.h"
#include "visit/visit.h"

namespace vtr {

// Chips that come back to the gambler at Roulette and the Slot Machine (a win, a stake given
// back): added to the colour's chips in hand and to the day's tally of the game as they are; the
// tally is not held at its cap here, the chips are capped by the game afterwards.
void CreditChips(Visit& visit, ChipColour colour, GameIndex game, int64_t amount);

// One colour's stake at Roulette and the Slot Machine: "Please Make Your Bets " on the message
// line, then the stake taken at `at` into slot 1 and charged to the day's tally, the
// colour's chips in hand shown with `chips_trailing_blanks` blanks after them.
void TakeWheelStake(Table& table, ChipColour colour, Position at, GameIndex game,
                    int chips_trailing_blanks);

}  // namespace vtr

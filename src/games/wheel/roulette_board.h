#pragma once

#include "door/door.h"

namespace vtr {

// The stake fields of the three colours on row 16.
inline constexpr int kRouletteStakeRow = 16;
inline constexpr int kRouletteStakeColumns[] = {24, 44, 66};

// The roulette board from row 3 on the grey cloth: the dozens, the numbers, the even-money bets,
// the stake box and the legend of the bet keys.
void DrawRouletteBoard(Door& door);

}  // namespace vtr

#pragma once

#include "common/chips.h"
#include "table/bets.h"
#include "table/table.h"

namespace vtr {

// The prompt of a hand in play in Black Jack and Seven and a half; the cursor is parked after it.
void ShowHitStandDoublePrompt(const Table& table);

// A Double of the hand in `slot`. When the chips do not cover the extra stakes, or a doubled
// stake would pass 65535, "Sorry Not Enough Chips" is read for 1.5 s, the prompt comes back and
// nothing changes: the result is false.
bool DoubleTheStakes(Table& table, const StakePlaces& places, int slot, GameIndex game);

}  // namespace vtr

#pragma once

#include "common/chips.h"
#include "games/poker/poker_state.h"
#include "table/table.h"

namespace vtr {

// Sorts and evaluates both hands out of sight (the table deals face down from now on) and sets the
// categories and tie-break values. True when the player holds the better hand; equal hands go to
// the player.
bool CompareHands(Table& table, PokerState& poker);
// The comparison of the five-card hands: twice the pot for the better (or equal) player hand,
// otherwise the bank wins it.
void ShowdownResult(Table& table, PokerState& poker, GameIndex game);

}  // namespace vtr

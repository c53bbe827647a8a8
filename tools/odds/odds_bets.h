#pragma once

#include <vector>

#include "odds/odds_table.h"

namespace vtr {

// Every kind of bet of the ten games: Roulette's thirteen, a Slot Machine line, a Scratch Lotto
// ticket, and the card and poker games each played one fixed way that needs no look at the cards.
const std::vector<OddsBet>& OddsBets();

}  // namespace vtr

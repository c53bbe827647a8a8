#pragma once

#include <vector>

#include "odds/odds_table.h"

namespace vtr {

// Every kind of bet of the games whose rounds play themselves once the bet is made: Roulette's
// thirteen, a Slot Machine line, a Scratch Lotto ticket, and the three poker games each played
// one fixed way.
const std::vector<OddsBet>& OddsBets();

}  // namespace vtr

#include "games/wheel/wheel_chips.h"

#include "table/bets.h"

namespace vtr {

void CreditChips(Visit& visit, ChipColour colour, GameIndex game, int64_t amount) {
  visit.ChipsInHand[colour] = SaturatingAdd(visit.ChipsInHand[colour], amount);
  int32_t& tally = visit.gambler.WinningsToday[colour][game];
  tally = SaturatingAdd(tally, amount);
}

}  // namespace vtr

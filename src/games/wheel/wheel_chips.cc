/*
 * Takes stakes from the gambler and credits chips back, keeping chips in hand and the day's tally
 * in step.
 */
#include "games/wheel/wheel_chips.h"

#include "screen/screen_text.h"
#include "table/bets.h"

namespace vtr {

void CreditChips(Visit& visit, ChipColour colour, GameIndex game, int64_t amount) {
  visit.ChipsInHand[colour] = SaturatingAdd(visit.ChipsInHand[colour], amount);
  int32_t& tally = visit.gambler.WinningsToday[colour][game];
  tally = SaturatingAdd(tally, amount);
}

void TakeWheelStake(Table& table, ChipColour colour, Position at, GameIndex game,
                    int chips_trailing_blanks) {
  WriteMessage(table.door, "Please Make Your Bets ");
  // Slot 1 is used for every stake taken here, so a caller must read it before the next one.
  EnterColourBet(table, colour, at, 1, game, chips_trailing_blanks);
}

}  // namespace vtr

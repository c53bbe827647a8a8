/*
 * Settles a finished hand by recording the comparison in PokerState, then paying the pot or
 * announcing the bank's win.
 */
#include "games/poker/poker_showdown.h"

#include "games/poker/poker_pot.h"
#include "screen/message_line.h"

namespace vtr {

// Sorts the hands inside `poker` themselves; a caller that still needs the order on the table must
// copy them first.
bool CompareHands(Table& table, PokerState& poker) {
  table.DealFaceDown = true;
  const HandComparison comparison = CompareHands(poker.PlayerHand, poker.BankHand);
  poker.PlayerCategory = comparison.player_category;
  poker.BankCategory = comparison.bank_category;
  poker.PlayerValue = comparison.values.player;
  poker.BankValue = comparison.values.bank;
  return comparison.PlayerHoldsBetterHand();
}

void ShowdownResult(Table& table, PokerState& poker, GameIndex game) {
  if (CompareHands(table, poker)) {
    PayPot(table, poker, "Congratulations You Win                                  ", game, 2);
    // PayPot has already waited once, so a win pauses twice.
    ParkAndWait(table.door);
  } else {
    ShowResult(table.door, "Sorry Bank Wins                                          ");
  }
}

}  // namespace vtr

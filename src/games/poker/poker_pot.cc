/*
 * Takes the stakes of a poker hand, gathers them in a pot by colour and pays that pot out. Slot 1
 * of BetTable serves two purposes in turn: it receives a new stake, then AddStakesToPot overwrites
 * it with the whole pot, which is what the erasing and the payout work from. StartPokerHand comes
 * first in a hand, RaiseBet may follow, and PayPot ends a hand the player wins.
 */
#include "games/poker/poker_pot.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/clamp.h"
#include "games/poker/poker_cards.h"
#include "screen/message_line.h"
#include "screen/screen_text.h"
#include "table/bets.h"
#include "table/box_line.h"
#include "table/cards.h"

namespace vtr {

namespace {

constexpr int kSlot = 1;
constexpr std::array<ChipColour, kColours> kAllColours{kRed, kBlue, kGreen};
constexpr ByColour<Colour> kFigureInk{ink::kRed, ink::kBlue, ink::kLightGreen};
constexpr ByColour<int> kStakeColumns{kRedStakeColumn, kBlueStakeColumn, kGreenStakeColumn};

// A pot beyond one stake's range is paid as the largest stake, not wrapped round: every chip
// above 65535 is capped after the payout anyway.
uint16_t PotAsStake(int32_t pot) { return ClampToU16(pot); }

void PotIntoSlot(Table& table, const PokerState& poker) {
  for (ChipColour colour : kAllColours) {
    table.BetTable[colour][kSlot] = PotAsStake(poker.Pot[colour]);
  }
}

StakePlaces StakesOn(int row) {
  return {{kRedStakeColumn, row}, {kBlueStakeColumn, row}, {kGreenStakeColumn, row}};
}

}  // namespace

void MakeStakes(Table& table, int row, GameIndex game) {
  MakeBets(table, StakesOn(row), kSlot, game);
}

void EraseStakes(const Table& table, int row) { EraseBets(table, StakesOn(row), kSlot); }

void ShowStakeFigures(const Table& table, int row, const ByColour<int32_t>& figures) {
  for (ChipColour colour : kAllColours) {
    WriteAt(table.door, {kStakeColumns[colour], row}, kFigureInk[colour],
            std::to_string(figures[colour]));
  }
}

// With 100 red in the pot and 50 red in slot 1, both end at 150. A second call without new stakes
// in between would add the pot to itself.
void AddStakesToPot(Table& table, PokerState& poker) {
  for (ChipColour colour : kAllColours) poker.Pot[colour] += table.BetTable[colour][kSlot];
  PotIntoSlot(table, poker);
}

void RaiseBet(Table& table, PokerState& poker, GameIndex game) {
  // The old figures go first, while slot 1 still holds the pot they show; MakeStakes then puts the
  // new stakes there.
  EraseStakes(table, kPotRow);
  MakeStakes(table, kPotRow, game);
  AddStakesToPot(table, poker);
  ShowStakeFigures(table, kPotRow, poker.Pot);
}

void TakeMinimumBet(Table& table, ChipColour colour, uint8_t factor) {
  ShowMessage(table.door, "Taking Minimum Betting ");
  const int32_t minimum = factor * table.visit.setup.ChipRate[colour];
  int32_t& chips = table.visit.ChipsInHand[colour];
  // With a minimum of 50, a gambler with 80 chips stakes 50 and one with 30 stakes 30. A count
  // below zero stakes 0, so the chips are left as they were.
  const int32_t stake = chips - minimum > 0 ? minimum : std::max(chips, 0);
  table.BetTable[colour][kSlot] = static_cast<uint16_t>(stake);
  chips -= stake;
}

void StartPokerHand(Table& table, PokerState& poker, int bank_row, int player_row, GameIndex game) {
  poker.Pot = {};
  // Runs before ClearTable, while slot 1 and CardsDealt still describe the previous hand on the
  // board.
  if (poker.CommandKey != ' ') ClearCardPlaces(table, poker, bank_row, player_row);
  ClearTable(table);
  if (game == kPoker) {
    TakeMinimumBet(table, kRed, 5);
    TakeMinimumBet(table, kBlue, 10);
    TakeMinimumBet(table, kGreen, 50);
    ByColour<int32_t> stakes{};
    for (ChipColour colour : kAllColours) {
      stakes[colour] = table.BetTable[colour][kSlot];
      // TakeMinimumBet lowers only the chips in hand, so the stakes are charged to the day's
      // winnings here.
      table.visit.gambler.WinningsToday[colour][kPoker] -= stakes[colour];
    }
    ShowStakeFigures(table, kPotRow, stakes);
  } else {
    MakeStakes(table, kPotRow, game);
  }
  AddStakesToPot(table, poker);
}

void PayPot(Table& table, PokerState& poker, std::string_view message, GameIndex game,
            uint8_t multiplier) {
  // The payout works from slot 1, so the pot is put there first.
  PotIntoSlot(table, poker);
  PayWinnings(table, message, kSlot, multiplier, game);
  ParkAndWait(table.door);
}

}  // namespace vtr

#pragma once

#include <cstdint>
#include <string_view>

#include "common/chips.h"
#include "common/records.h"
#include "games/poker/poker_state.h"
#include "table/table.h"

namespace vtr {

// The stakes of every poker board lie in these columns, in Poker and Stud Poker on the pot row.
inline constexpr int kRedStakeColumn = 25;
inline constexpr int kBlueStakeColumn = 45;
inline constexpr int kGreenStakeColumn = 67;
inline constexpr int kPotRow = 21;

// The stakes of slot 1 taken in each colour at their places on `row`.
void MakeStakes(Table& table, int row, GameIndex game);
// The figures of slot 1's stakes blanked at their places on `row`.
void EraseStakes(const Table& table, int row);
// The three figures at their places on `row`, each in its colour on the table cloth.
void ShowStakeFigures(const Table& table, int row, const ByColour<int32_t>& figures);
// The stakes of slot 1 join the pot; slot 1 then holds the pot, so that the figures erased before
// the next entry are the pot figures on the board.
void AddStakesToPot(Table& table, PokerState& poker);
// A new stake in each colour (0 allowed), added to the pot, the pot figures shown.
void RaiseBet(Table& table, PokerState& poker, GameIndex game);
// The fixed minimum stake of a colour, `factor` times its chip rate, into slot 1; a gambler with
// no more than that stakes everything left (possibly nothing).
void TakeMinimumBet(Table& table, ChipColour colour, uint8_t factor);
// The opening of a hand: the pot emptied, from the second hand of the game on the previous pot
// figures and card places cleared, the table cleared, and the opening stakes taken into the pot:
// the minimum stakes in Poker, the gambler's own in the other games.
void StartPokerHand(Table& table, PokerState& poker, int bank_row, int player_row, GameIndex game);
// Pays multiplier x the pot through the table's payout with its message.
void PayPot(Table& table, PokerState& poker, std::string_view message, GameIndex game,
            uint8_t multiplier);

}  // namespace vtr

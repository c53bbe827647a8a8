#pragma once

#include "games/poker/poker_hand.h"
#include "games/poker/poker_state.h"
#include "table/card_drawing.h"
#include "table/table.h"

namespace vtr {

// Card i of a row of cards whose position is (column, row) lies at column + 7 x i.
inline constexpr int CardColumn(int column, int position) { return column + kCardWidth * position; }
// The rows of cards of the Poker and Stud Poker boards: card i at column 17 + 7 x i.
inline constexpr int kPokerCardsColumn = 17;

// A card dealt from the turn's deck at `at` into a position of the hand.
void DealInto(Table& table, PokerHand& hand, int position, Position at);
// A card dealt in secret from the turn's deck into a position of the hand: nothing is shown.
void DealSecretlyInto(Table& table, PokerHand& hand, int position);
// Sorts the hand and, unless the table deals face down, shows it in the row at `at`.
void SortHand(const Table& table, PokerHand& hand, Position at);
// One key of the card choice, `CommandKey`: "1".."5" turns that card face down to be replaced or
// face up again, "S" turns every chosen card face up again, "D" replaces the chosen cards and
// shows the new sorted hand (with nothing chosen it replaces and redraws nothing).
void ChooseAndDraw(Table& table, PokerState& poker, Position at);
// The previous hand's pot figures and the card places it used, in both rows.
void ClearCardPlaces(const Table& table, const PokerState& poker, int bank_row, int player_row);

}  // namespace vtr

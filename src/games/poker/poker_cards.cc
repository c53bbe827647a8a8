/*
 * Fills positions of a poker hand from the turn's deck and keeps the row of cards on the board in
 * step with it. A card is dealt either at a place on the board or in secret, and sorting redraws
 * the row. ChooseAndDraw handles one key per call, so the player's choice stays in DrawSelection
 * between calls until "S" or "D" empties it.
 */
#include "games/poker/poker_cards.h"

#include "games/poker/poker_pot.h"
#include "screen/screen_text.h"
#include "table/cards.h"

namespace vtr {

namespace {

void PutInto(PokerHand& hand, int position, Card card) {
  hand.Ranks[position] = card.rank;
  hand.Suits[position] = card.suit;
}

void ShowFace(const Table& table, const PokerHand& hand, int position, Position at) {
  DrawCardFace(table.door, {CardColumn(at.column, position), at.row}, hand.Suits[position],
               hand.Ranks[position]);
}

void TurnFaceUp(const Table& table, PokerState& poker, int position, Position at) {
  poker.DrawSelection[position] = false;
  ShowFace(table, poker.PlayerHand, position, at);
}

void ReplaceChosenCards(Table& table, PokerState& poker, Position at) {
  bool replaced = false;
  table.DealFaceDown = true;
  for (int position = 1; position <= kHandSize; ++position) {
    if (!poker.DrawSelection[position]) continue;
    poker.DrawSelection[position] = false;
    DealSecretlyInto(table, poker.PlayerHand, position);
    replaced = true;
  }
  // Lowered before the sort, because SortHand shows nothing while the table deals face down.
  table.DealFaceDown = false;
  // Sorting waits until the chosen positions are refilled: the choice is by position, and a sort
  // moves cards between positions.
  if (replaced) SortHand(table, poker.PlayerHand, at);
}

}  // namespace

// Here `at` is the card's own place, while SortHand and ChooseAndDraw take the start of the row
// and find each place with CardColumn.
void DealInto(Table& table, PokerHand& hand, int position, Position at) {
  PutInto(hand, position, DrawCard(table, at));
}

void DealSecretlyInto(Table& table, PokerHand& hand, int position) {
  PutInto(hand, position, DealSecretCard(table));
}

void SortHand(const Table& table, PokerHand& hand, Position at) {
  SortHand(hand);
  if (table.DealFaceDown) return;
  for (int position = 1; position <= kHandSize; ++position) {
    ShowFace(table, hand, position, at);
  }
}

void ChooseAndDraw(Table& table, PokerState& poker, Position at) {
  const char key = poker.CommandKey;
  if (key >= '1' && key <= '5') {
    const int position = key - '0';
    if (poker.DrawSelection[position]) {
      TurnFaceUp(table, poker, position, at);
    } else {
      poker.DrawSelection[position] = true;
      DrawCardBack(table.door, {CardColumn(at.column, position), at.row});
    }
    ParkCursor(table.door);
  } else if (key == 'S') {
    for (int position = 1; position <= kHandSize; ++position) {
      if (poker.DrawSelection[position]) TurnFaceUp(table, poker, position, at);
    }
  } else if (key == 'D') {
    ReplaceChosenCards(table, poker, at);
  }
}

void ClearCardPlaces(const Table& table, const PokerState& poker, int bank_row, int player_row) {
  EraseStakes(table, kPotRow);
  for (int row : {bank_row, player_row}) {
    // After a stud hand that ended on card 3, places 1 to 3 of both rows are emptied.
    for (int position = 1; position <= poker.CardsDealt; ++position) {
      DrawEmptyCardPlace(table.door, {CardColumn(kPokerCardsColumn, position), row});
    }
  }
}

}  // namespace vtr

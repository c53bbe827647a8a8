#include "games/poker/poker_cards.h"

#include "games/poker/poker_pot.h"
#include "screen/screen_text.h"
#include "table/cards.h"

namespace vtr {

namespace {

void ShowFace(Table& table, const PokerHand& hand, int position, int column, int row) {
  DrawCardFace(table.door, CardColumn(column, position), row, hand.Suits[position],
               hand.Ranks[position]);
}

void TurnFaceUp(Table& table, PokerState& poker, int position, int column, int row) {
  poker.DrawSelection[position] = false;
  ShowFace(table, poker.PlayerHand, position, column, row);
}

void ReplaceChosenCards(Table& table, PokerState& poker, int column, int row) {
  bool replaced = false;
  table.DealFaceDown = true;
  for (int position = 1; position <= kHandSize; ++position) {
    if (!poker.DrawSelection[position]) continue;
    poker.DrawSelection[position] = false;
    DealInto(table, poker.PlayerHand, position, 0, 0);
    replaced = true;
  }
  table.DealFaceDown = false;
  if (replaced) SortHand(table, poker.PlayerHand, column, row);
}

}  // namespace

void DealInto(Table& table, PokerHand& hand, int position, int column, int row) {
  const Card card = DrawCard(table, column, row);
  hand.Ranks[position] = card.rank;
  hand.Suits[position] = card.suit;
}

void SortHand(Table& table, PokerHand& hand, int column, int row) {
  SortHand(hand);
  if (table.DealFaceDown) return;
  for (int position = 1; position <= kHandSize; ++position) {
    ShowFace(table, hand, position, column, row);
  }
}

void ChooseAndDraw(Table& table, PokerState& poker, int column, int row) {
  const char key = poker.CommandKey;
  if (key >= '1' && key <= '5') {
    const int position = key - '0';
    if (poker.DrawSelection[position]) {
      TurnFaceUp(table, poker, position, column, row);
    } else {
      poker.DrawSelection[position] = true;
      DrawCardBack(table.door, CardColumn(column, position), row);
    }
    ParkCursor(table.door);
  } else if (key == 'S') {
    for (int position = 1; position <= kHandSize; ++position) {
      if (poker.DrawSelection[position]) TurnFaceUp(table, poker, position, column, row);
    }
  } else if (key == 'D') {
    ReplaceChosenCards(table, poker, column, row);
  }
}

void ClearCardPlaces(Table& table, const PokerState& poker, int bank_row, int player_row) {
  EraseStakes(table, kPotRow);
  for (int row : {bank_row, player_row}) {
    for (int position = 1; position <= poker.CardsDealt; ++position) {
      DrawEmptyCardPlace(table.door, CardColumn(kPokerCardsColumn, position), row);
    }
  }
}

}  // namespace vtr

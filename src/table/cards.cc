/*
 * Deals cards for a table from a deck kept as the CardUsed flags. DrawCard goes through
 * DealSecretCard, which draws suit and rank values until they name an unused card, marks it and
 * records it in the table, and only then is the card shown. ClearTable must run between turns, as
 * nothing else here frees a card.
 */
#include "table/cards.h"

#include <algorithm>
#include <chrono>

#include "platform/process/errors.h"
#include "table/card_drawing.h"

namespace vtr {

namespace {

constexpr std::chrono::milliseconds kDrawWait{100};
constexpr uint32_t kLowByte = 256;

bool DeckIsEmpty(const Table& table) {
  return std::all_of(table.CardUsed.begin(), table.CardUsed.end(), [](const auto& suit) {
    return std::all_of(suit.begin(), suit.end(), [](bool used) { return used; });
  });
}

// A value of the deal, 1-9999.
uint32_t DrawValue(const Table& table) { return 1 + ReseededDraw(table, kDrawValues); }

void ShowCard(const Table& table, Position at, Card card) {
  if (table.DealFaceDown) {
    DrawCardBack(table.door, at);
  } else {
    DrawCardFace(table.door, at, card);
  }
}

}  // namespace

CardSuit SuitOfDrawValue(uint32_t value) {
  // Value 260 has low byte 4, and 4 mod 4 is 0, so it becomes suit 4.
  const uint32_t suit = (value % kLowByte) % kSuits;
  return static_cast<CardSuit>(suit == 0 ? kSuits : suit);
}

CardRank RankOfDrawValue(uint32_t value) {
  const uint32_t rank = (value % kLowByte) % kRanks;
  return static_cast<CardRank>(rank == 0 ? kRanks : rank);
}

uint32_t ReseededDraw(const Table& table, uint32_t range) {
  // The same clock reading would give the same seed and so the same value; the wait lets time pass
  // before the next draw reseeds.
  table.visit.random.Reseed(table.door.clock.Now());
  DoorDelay(table.door, kDrawWait);
  return table.visit.random.Below(range);
}

Card DealSecretCard(Table& table) {
  // Nothing would ever be found: the turn has dealt more cards than any game deals.
  if (DeckIsEmpty(table)) RaiseRunTimeError(dos_error::kRangeCheck);
  Card card;
  do {
    // A used card discards both values, so suit and rank are drawn afresh.
    card.suit = SuitOfDrawValue(DrawValue(table));
    card.rank = RankOfDrawValue(DrawValue(table));
  } while (table.CardUsed[card.suit][card.rank]);
  table.CardUsed[card.suit][card.rank] = true;
  table.DrawnSuit = card.suit;
  table.DrawnRank = card.rank;
  return card;
}

Card DrawCard(Table& table, Position at) {
  const Card card = DealSecretCard(table);
  ShowCard(table, at, card);
  return card;
}

// DrawnSuit, DrawnRank and DealFaceDown keep their values from the previous turn.
void ClearTable(Table& table) {
  for (auto& suit : table.CardUsed) suit.fill(false);
  table.HandTable.fill(Hand{});
  for (auto& colour : table.BetTable) colour.fill(0);
}

}  // namespace vtr

#pragma once

#include <cstdint>

#include "common/one_based.h"
#include "common/records.h"
#include "door/door.h"
#include "visit/visit.h"

namespace vtr {

// The most cards a hand holds.
inline constexpr int kHandCards = 5;

// One hand of a turn: the ranks of its cards in the order dealt (0 where no card lies yet), its
// total and the number of cards it holds.
struct Hand {
  OneBased<uint8_t, kHandCards> ranks{};
  uint8_t total = 0;
  uint8_t card_count = 0;
};

// A game table for the length of one game: the visit it belongs to and the state of its turn.
struct Table {
  explicit Table(Visit& visit) : visit(visit), door(visit.door) {}
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  Visit& visit;
  Door& door;

  // Stakes of the turn by colour and hand slot 1-4.
  ByColour<OneBased<uint16_t, 4>> BetTable{};
  // Cards dealt this turn, by suit 1-4 and rank 1-13.
  OneBased<OneBased<bool, 13>, 4> CardUsed{};
  // Hands 1-5; 5 is the bank's.
  OneBased<Hand, 5> HandTable{};
  uint8_t DrawnSuit = 0;
  uint8_t DrawnRank = 0;
  bool DealFaceDown = false;
};

}  // namespace vtr

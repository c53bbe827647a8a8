#pragma once

#include <array>
#include <cstdint>

#include "common/records.h"
#include "door/door.h"
#include "visit/visit.h"

namespace vtr {

// A game table for the length of one game: the visit it belongs to and the state of its turn.
struct Table {
  explicit Table(Visit& visit) : visit(visit), door(visit.door) {}
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  Visit& visit;
  Door& door;

  // Stakes of the turn by colour and hand slot 1-4 (slot 0 unused).
  ByColour<std::array<uint16_t, 5>> BetTable{};
  // Cards dealt this turn, by suit 1-4 and rank 1-13 (index 0 unused).
  std::array<std::array<bool, 14>, 5> CardUsed{};
  // Hands 1-5 (5 is the bank's) by entry 1-7 (index 0 unused).
  std::array<std::array<uint8_t, 8>, 6> HandTable{};
  uint8_t DrawnSuit = 0;
  uint8_t DrawnRank = 0;
  bool DealFaceDown = false;
};

}  // namespace vtr

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/chips.h"
#include "platform/screen/position.h"

namespace vtr {

// A scratch ticket: eight cells, each uncovering a multiplier symbol 1-4 (shown as x1 to x4).
inline constexpr int kTicketCells = 8;
using ScratchTicket = std::array<uint8_t, kTicketCells>;

// A cell's symbol from a number drawn in 1-1000: the number mod 4, 0 read as 4.
uint8_t ScratchSymbolOf(uint32_t drawn);

struct TicketWin {
  uint8_t symbol;
  uint8_t multiplier;  // the stake included
  bool all_cells;      // all eight cells show the symbol
  friend bool operator==(const TicketWin&, const TicketWin&) = default;
};

// The wins of a ticket in the order of their symbols: four to seven equal symbols j pay j + 1
// times the stake, eight pay 2j + 2 times. A ticket can win twice (four and four).
std::vector<TicketWin> ScratchTicketWins(const ScratchTicket& ticket);

// Where the cells of a colour's ticket lie: four cells of four columns, eight columns apart, on
// each of two lines two rows apart; cell 0 first, left to right along the first line, then the
// second.
Position ScratchCellPlace(ChipColour colour, int cell);
// Where the ticket's stake is shown.
Position ScratchStakePlace(ChipColour colour);

}  // namespace vtr

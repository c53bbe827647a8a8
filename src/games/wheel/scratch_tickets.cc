/*
 * Holds the rules and geometry of the scratch tickets without drawing or paying anything: a drawn
 * number becomes a symbol, eight symbols become a list of wins, and a colour and cell index become
 * a screen place.
 */
#include "games/wheel/scratch_tickets.h"

#include <algorithm>

namespace vtr {

namespace {

constexpr uint8_t kSymbols = 4;
constexpr int kCellsPerLine = 4;
constexpr int kCellStep = 8;
constexpr int kLineStep = 2;

struct TicketLayout {
  Position first_cell;
  Position stake;
};

constexpr TicketLayout kLayouts[kColours] = {
    {{5, 8}, {17, 6}},     // Red
    {{47, 8}, {60, 6}},    // Blue
    {{26, 16}, {40, 14}},  // Green
};

}  // namespace

uint8_t ScratchSymbolOf(uint32_t drawn) {
  const uint8_t symbol = static_cast<uint8_t>(drawn % kSymbols);
  return symbol == 0 ? kSymbols : symbol;
}

std::vector<TicketWin> ScratchTicketWins(const ScratchTicket& ticket) {
  std::vector<TicketWin> wins;
  for (uint8_t symbol = 1; symbol <= kSymbols; ++symbol) {
    const auto count = std::count(ticket.begin(), ticket.end(), symbol);
    if (count == kTicketCells) {
      wins.push_back({symbol, static_cast<uint8_t>(2 * symbol + 2), true});
    } else if (count >= 4) {
      // The loop goes on after a win, since another symbol may also fill four cells. Four 3s pay
      // 4, eight pay 8.
      wins.push_back({symbol, static_cast<uint8_t>(symbol + 1), false});
    }
  }
  return wins;
}

// Red's cell 6 is the third of line two: column 5 + 16 = 21, row 8 + 2 = 10.
Position ScratchCellPlace(ChipColour colour, int cell) {
  const Position first = kLayouts[colour].first_cell;
  return {first.column + kCellStep * (cell % kCellsPerLine),
          first.row + kLineStep * (cell / kCellsPerLine)};
}

Position ScratchStakePlace(ChipColour colour) { return kLayouts[colour].stake; }

}  // namespace vtr

/*
 * Finds a short byte stream that takes the caller's screen from its last known state to a wanted
 * one. Each update draws the screen in two orders, and again after a clear when much has changed
 * or nothing is known, then keeps the shortest result. The winning painter's cells, cursor and
 * colour become the starting point of the next update, so the bytes returned must reach the caller
 * in order.
 */
#include "platform/screen/compact_stream.h"

#include <algorithm>

#include "platform/screen/screen_painter.h"

namespace vtr {

namespace {

constexpr int kColumns = ShadowScreen::kColumns;
constexpr int kRows = ShadowScreen::kRows;
constexpr int kCells = CompactEncoder::kCells;
// From this many changed cells on, clearing the screen first is tried as well.
constexpr int kChangesWorthAClear = 160;

// The shorter of the two orders of drawing, from where `start` stands.
ScreenPainter Drawn(const ScreenPainter& start, const ShadowScreen& wanted) {
  ScreenPainter in_order = start;
  in_order.DrawInScreenOrder(wanted);
  // Both candidates are parked before they are compared, so their lengths include the final cursor
  // placement. A tie keeps screen order.
  in_order.Park(wanted);
  ScreenPainter by_colour = start;
  by_colour.DrawByColour(wanted);
  by_colour.Park(wanted);
  return by_colour.bytes().size() < in_order.bytes().size() ? by_colour : in_order;
}

// The colour most of the screen's blanks have: what a clear should leave.
uint8_t MostCommonBlankColour(const ShadowScreen& wanted) {
  std::array<int, 256> counts{};
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell cell = wanted.At({column, row});
      if (cell.character == ' ') ++counts[cell.attribute];
    }
  }
  // The first maximum wins, so a tie goes to the lowest attribute, and a screen without blanks
  // gives 0.
  return static_cast<uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

int ChangedCells(const CompactEncoder::Cells& shown, const ShadowScreen& wanted) {
  int changed = 0;
  for (int at = 0; at < kCells; ++at) changed += shown[at] != wanted.At(PlaceOfCell(at));
  return changed;
}

}  // namespace

void CompactEncoder::Assume(const ShadowScreen& shown) {
  for (int at = 0; at < kCells; ++at) shown_[at] = shown.At(PlaceOfCell(at));
  known_ = true;
  cursor_.reset();
  attribute_.reset();
}

std::string CompactEncoder::Update(const ShadowScreen& wanted) {
  const ScreenPainter start(charset_, kCompactPainting, shown_, cursor_, attribute_);
  std::optional<ScreenPainter> best;
  if (known_) best = Drawn(start, wanted);
  // An unknown screen always takes this branch, which guarantees that `best` is set before it is
  // read below.
  if (!known_ || ChangedCells(shown_, wanted) >= kChangesWorthAClear) {
    ScreenPainter cleared = start;
    cleared.ClearScreen(MostCommonBlankColour(wanted));
    ScreenPainter drawn = Drawn(cleared, wanted);
    if (!best || drawn.bytes().size() < best->bytes().size()) best = std::move(drawn);
  }
  shown_ = best->cells();
  cursor_ = best->cursor();
  attribute_ = best->attribute();
  known_ = true;
  return best->TakeBytes();
}

}  // namespace vtr

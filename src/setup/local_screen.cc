/*
 * Keeps a text screen in memory as cells, a cursor and one attribute byte that Write gives to each
 * character. The cursor cannot go beyond the last cell, so past_end_ records that this cell is
 * filled; further text is dropped until GoTo, Clear or a backspace resets it.
 */
#include "setup/local_screen.h"

#include <algorithm>

#include "platform/terminal/keys.h"

namespace vtr {

LocalScreen::LocalScreen() : attribute_(pc_colour::kLightGrey) { cells_.fill(Cell{}); }

void LocalScreen::SetTextColour(uint8_t foreground) {
  attribute_ = static_cast<uint8_t>((attribute_ & 0xF0) | (foreground & 0x0F));
}

void LocalScreen::SetBackground(uint8_t background) {
  // Keeps the foreground and the top bit: background 7 over attribute 0x05 gives 0x75.
  attribute_ = static_cast<uint8_t>((attribute_ & 0x8F) | ((background & 0x07) << 4));
}

void LocalScreen::Clear() {
  cells_.fill(Cell{' ', attribute_});
  cursor_ = 0;
  past_end_ = false;
}

void LocalScreen::GoTo(Position at) {
  cursor_ = CellIndex({std::clamp(at.column, 1, kColumns), std::clamp(at.row, 1, kRows)});
  past_end_ = false;
}

void LocalScreen::Write(std::string_view text) {
  for (char c : text) {
    if (c == key::kBackspace) {
      // With the last cell filled the cursor still stands on it, so a backspace only reopens that
      // cell.
      if (cursor_column() > 1 && !past_end_) --cursor_;
      past_end_ = false;
      continue;
    }
    if (past_end_) return;
    cells_[cursor_] = Cell{static_cast<uint8_t>(c), attribute_};
    if (cursor_ < kCells - 1) {
      ++cursor_;
    } else {
      past_end_ = true;
    }
  }
}

Cell LocalScreen::At(Position at) const {
  if (at.column < 1 || at.column > kColumns || at.row < 1 || at.row > kRows) return Cell{};
  return cells_[CellIndex(at)];
}

std::string LocalScreen::TextAt(Position at, int length) const {
  std::string text;
  for (int i = 0; i < length; ++i) {
    text.push_back(static_cast<char>(At({at.column + i, at.row}).character));
  }
  return text;
}

}  // namespace vtr

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/position.h"
#include "platform/screen/shadow_screen.h"

namespace vtr::testing {

// What a modern terminal (xterm) of any size shows of the bytes it is sent, in code page 437:
// SGR colours, cursor position (H, f) and moves (A B C D), erase screen (2J, which leaves the
// cursor where it is), erase to end of line (K), insert blanks (@); CR, LF, BS. A glyph in the
// last column leaves the cursor there until the next glyph, which goes to the next row first (a
// colour change in between keeps the wait, a cursor sequence ends it); a
// line feed on the last row scrolls. Resizing keeps the top-left cells that still fit.
class SizedTerminalScreen final {
 public:
  SizedTerminalScreen(int columns, int rows);

  void Feed(std::string_view bytes);
  void Resize(int columns, int rows);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // Columns and rows count from 1; a place off the screen reads as a blank of the reset colour.
  Cell At(Position at) const;
  Position cursor() const { return {column_, row_}; }

 private:
  void Glyph(char c);
  void LineFeed();
  void Sequence(char final_byte, const std::string& parameters);
  void Colour(const std::string& parameters);
  Cell& CellAt(int column, int row) { return cells_[(row - 1) * columns_ + (column - 1)]; }
  Cell Blank() const { return Cell{' ', attribute_}; }

  int columns_;
  int rows_;
  std::vector<Cell> cells_;
  int column_ = 1;
  int row_ = 1;
  bool pending_wrap_ = false;
  uint8_t attribute_ = Cell{}.attribute;
  enum class State { kText, kEscape, kSequence } state_ = State::kText;
  std::string parameters_;
};

}  // namespace vtr::testing

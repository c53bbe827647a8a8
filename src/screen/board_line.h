#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "common/box_glyphs.h"
#include "door/door.h"

namespace vtr {

// One line of a board, composed cell by cell and then written as one text that carries its own
// colours.
class BoardLine final {
 public:
  // Cells that nothing is put on are blanks on black.
  BoardLine& Put(int column, std::string_view text, Colour colour);
  // The same glyph at each of the columns.
  BoardLine& PutAt(std::initializer_list<int> columns, char glyph, Colour colour);

  // The cells from `first` up to the last one put. A colour sequence comes before the first cell
  // and wherever the colour changes on a visible cell (a blank needs only its background); at the
  // end the terminal is put back into `written_in`, the colour the text is written in, so that
  // the door layer's colour cache stays true.
  std::string Text(int first, Colour written_in) const;

 private:
  struct Glyph {
    char character = ' ';
    Colour colour{pc_colour::kLightGrey, pc_colour::kBlack, 0};
  };
  std::array<Glyph, 80> cells_{};
  int last_ = 0;
};

// The horizontal run of a single-line frame from `left` to `right`: the two end glyphs in
// `end_colour` (white for a box's outer corners), the line between them in `line_colour`.
void PutFrameLine(BoardLine& line, int left, int right, char left_end, char right_end,
                  Colour line_colour, Colour end_colour);

// A board's lines one under the other, each written with a line end in `written_in`: the first
// from `at`, the later ones from column 1 with the blanks before the board.
void WriteBoard(Door& door, Position at, std::span<const BoardLine> lines, Colour written_in);

}  // namespace vtr

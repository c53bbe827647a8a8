#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/box_glyphs.h"
#include "door/door.h"

namespace vtr {

// One line of a board, composed cell by cell and then written as one text that carries its own
// colours.
class BoardLine {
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
    Colour colour{7, 0, 0};
  };
  std::array<Glyph, 80> cells_{};
  int last_ = 0;
};

// Frames drawn with single-line box characters, under the names the boards use.
inline constexpr char kHorizontal = kSingleLine.horizontal;
inline constexpr char kVertical = kSingleLine.vertical;
inline constexpr char kTopLeft = kSingleLine.top_left;
inline constexpr char kTopRight = kSingleLine.top_right;
inline constexpr char kBottomLeft = kSingleLine.bottom_left;
inline constexpr char kBottomRight = kSingleLine.bottom_right;
inline constexpr char kTeeDown = kSingleLine.top_tee;    // a divider starts below
inline constexpr char kTeeUp = kSingleLine.bottom_tee;   // a divider ends above
inline constexpr char kTeeRight = kSingleLine.left_tee;  // left edge of a line inside a box
inline constexpr char kTeeLeft = kSingleLine.right_tee;  // right edge of a line inside a box
inline constexpr char kCross = kSingleLine.cross;

// The horizontal run of a frame from `left` to `right`: the two end glyphs in `end_colour`
// (white for a box's outer corners), the line between them in `line_colour`.
void PutFrameLine(BoardLine& line, int left, int right, char left_end, char right_end,
                  Colour line_colour, Colour end_colour);

}  // namespace vtr

#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/shadow_screen.h"

namespace vtr {

// A screen described in a readable source, one command per line ('#' starts a comment line):
//
//   rows N                                  the screen covers rows 1 to N (first command)
//   colour NAME FOREGROUND BACKGROUND [blink]   names an attribute (PC colour numbers)
//   fill ROWS COLUMNS "G" COLOUR            every cell of the rectangle: glyph G in COLOUR
//   box ROWS COLUMNS LIGHT DARK [INSIDE]    a single-line frame: the top edge and the left
//                                           column in LIGHT, the right column and the rest of
//                                           the bottom edge in DARK; INSIDE fills the inside
//                                           with blanks
//   text ROW COLUMN COLOUR [KEY] "TEXT"     text from (COLUMN, ROW); with KEY, letters in
//                                           brackets ("[B]ank") are drawn in KEY, brackets left out
//
// ROWS and COLUMNS are a number or a range ("2-4"). Texts and glyphs are UTF-8 and stand for
// their code page 437 characters ("½" is 0xAB, "░" 0xB0). Every cell of the covered rows must be
// painted.
struct ScreenSource {
  int rows = 0;
  std::vector<Cell> cells;  // rows x 80, row by row
};

class ScreenSourceError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

ScreenSource ParseScreenSource(std::string_view source);

// The code page 437 bytes of a UTF-8 text; a character code page 437 has not is an error.
std::string Cp437FromUtf8(std::string_view text);

}  // namespace vtr

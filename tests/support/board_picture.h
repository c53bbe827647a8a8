#pragma once

#include <array>
#include <sstream>
#include <string>

#include "platform/shadow_screen.h"
#include "support/table_fixture.h"

namespace vtr::testing {

// A board as it should look, cell for cell: characters and their colours. Blanks are compared by
// their background only, as a caller sees them; cells never put are blanks on the grey cloth.
class BoardPicture {
 public:
  BoardPicture() {
    for (auto& row : cells_) row.fill(Cell{' ', Attribute(0, 7)});
  }

  BoardPicture& Put(int column, int row, const std::string& text, int foreground,
                    int background = 7) {
    for (size_t i = 0; i < text.size(); ++i) {
      cells_[row][column + i] = Cell{uint8_t(text[i]), Attribute(foreground, background)};
    }
    return *this;
  }

  // A single-line box whose left column takes the ink `left` and right column the ink `right`,
  // the top line `left` and the bottom line `right`.
  BoardPicture& Box(int left, int top, int right, int bottom, int left_ink, int right_ink) {
    const std::string line(size_t(right - left - 1), '\xc4');
    Put(left, top, "\xda" + line, left_ink).Put(right, top, "\xbf", right_ink);
    for (int row = top + 1; row < bottom; ++row) {
      Put(left, row, "\xb3", left_ink).Put(right, row, "\xb3", right_ink);
    }
    return Put(left, bottom, "\xc0", left_ink).Put(left + 1, bottom, line + "\xd9", right_ink);
  }
  BoardPicture& RaisedBox(int left, int top, int right, int bottom) {
    return Box(left, top, right, bottom, 15, 0);
  }
  BoardPicture& SunkenBox(int left, int top, int right, int bottom) {
    return Box(left, top, right, bottom, 0, 15);
  }

  // Every cell of rows `first` to `last` that differs from the screen, one line each.
  std::string DifferencesFrom(const ShadowScreen& screen, int first, int last) const {
    std::ostringstream differences;
    for (int row = first; row <= last; ++row) {
      for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
        const Cell want = cells_[row][column];
        const Cell got = screen.At(column, row);
        const bool same =
            want.character == ' '
                ? got.character == ' ' && (got.attribute & 0x70) == (want.attribute & 0x70)
                : got == want;
        if (!same) {
          differences << "(" << column << "," << row << ") want '" << want.character << "' "
                      << int(want.attribute) << ", got '" << got.character << "' "
                      << int(got.attribute) << "\n";
        }
      }
    }
    return differences.str();
  }

 private:
  std::array<std::array<Cell, ShadowScreen::kColumns + 1>, ShadowScreen::kRows + 1> cells_{};
};

}  // namespace vtr::testing

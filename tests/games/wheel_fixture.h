#pragma once

#include <array>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system_random.h"
#include "support/door_fixture.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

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

// A table for Roulette, the Slot Machine and Scratch Lotto: every table open, chip rates 1, and
// SETUP.VTR's red and black roulette numbers as shipped.
class WheelFixture : public TableFixture {
 protected:
  WheelFixture() {
    visit.setup.RouletteRed = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    visit.setup.RouletteBlack = {2,  4,  6,  8,  10, 11, 13, 15, 17,
                                 20, 22, 24, 26, 28, 29, 31, 33, 35};
  }

  // Everything written so far as a caller would read it in order: colour codes and cursor moves
  // left out.
  std::string WrittenText() {
    console.Flush();
    return std::regex_replace(terminal.output(), std::regex("\x1b\\[[0-9;]*[A-Za-z]"), "");
  }

  // The `length` characters that followed each appearance of `marker` in the written text.
  std::vector<std::string> TextsAfter(const std::string& marker, size_t length) {
    const std::string text = WrittenText();
    std::vector<std::string> found;
    for (size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + marker.size())) {
      found.push_back(text.substr(at + marker.size(), length));
    }
    return found;
  }

  std::string Row(int row) const { return screen().RowText(row); }
};

// A visit that draws from the production random source, for the distributions of the draws.
class ProductionDrawFixture : public DoorFixture {
 protected:
  // Each count within `tolerance` (a fraction) of its expected count: a loose bound that a fair
  // draw passes with certainty in practice and a skewed or stuck one fails.
  static void ExpectNear(const std::vector<int>& counts, const std::vector<double>& expected,
                         double tolerance) {
    ASSERT_EQ(counts.size(), expected.size());
    for (size_t i = 0; i < counts.size(); ++i) {
      EXPECT_NEAR(counts[i], expected[i], expected[i] * tolerance) << "value " << i;
    }
  }

  SystemRandom production;
  TempDir dir;
  Visit visit{door, production, dir.path()};
};

}  // namespace vtr::testing

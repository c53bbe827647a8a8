#pragma once

#include <regex>
#include <string>
#include <vector>

#include "platform/time/system_random.h"
#include "support/door_fixture.h"
#include "support/memory_file_system.h"
#include "support/screen_picture.h"
#include "support/table_fixture.h"
#include "support/temp_dir.h"

namespace vtr::testing {

// A table for Roulette, the Slot Machine and Scratch Lotto: every table open, chip rates 1, and
// SETUP.VTR's red and black roulette numbers as shipped.
class WheelTableFixture : public TableFixture {
 protected:
  WheelTableFixture() {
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
class WheelDrawFixture : public DoorFixture {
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
  MemoryFileSystem files;
  Visit visit{door, production, files, *files.CurrentFolder()};
};

}  // namespace vtr::testing

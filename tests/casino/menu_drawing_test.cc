#include "casino/menu_drawing.h"

#include <gtest/gtest.h>

#include <string>

#include "support/printers.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

// Erasing the Games drop-down: its title is drawn normal again, and the drop-down's rows (its
// items and its two border rows) are blanked under the title.
class EraseDropDownTest : public VisitFixture {
 protected:
  EraseDropDownTest() {
    visit.setup = setup;
    // Something on every cell under the menu bar, so that what the erase leaves shows.
    for (int row = 3; row <= 25; ++row) console.PutCells({1, row}, std::string(80, '#'), 0x1F);
    visit.MenuPosition = {1, 1, 0};
  }

  // The rows under the title (row 2) that the erase blanked, counted from row 3 on.
  int BlankedRows() const {
    const MenuPlace& title = setup.MenuPos[0][0][0];
    int rows = 0;
    while (3 + rows <= 25 &&
           Text({title.column - 1, 3 + rows}, kWidth) == std::string(kWidth, ' ')) {
      ++rows;
    }
    return rows;
  }

  size_t CursorParks() {
    console.Flush();
    const std::string& output = terminal.output();
    size_t count = 0;
    for (size_t at = output.find("\x1b[2;1H"); at != std::string::npos;
         at = output.find("\x1b[2;1H", at + 1)) {
      ++count;
    }
    return count;
  }

  static constexpr int kWidth = 20;
};

TEST_F(EraseDropDownTest, BlanksTheItemsAndTheTwoBorderRows) {
  visit.setup.MenuCount[0][1][0] = 4;
  EraseDropDown(visit, 1, kWidth);
  EXPECT_EQ(BlankedRows(), 6) << screen().Dump();
  EXPECT_EQ(Text({4, 9}, 1), "#") << "the column left of the drop-down is kept";
}

// The number of rows is a byte: the count plus the two border rows, taken modulo 256.
TEST_F(EraseDropDownTest, ACountOf255ErasesOneRow) {
  visit.setup.MenuCount[0][1][0] = 255;
  EraseDropDown(visit, 1, kWidth);
  EXPECT_EQ(BlankedRows(), 1) << screen().Dump();
}

// A count of 254 and its two border rows make 256, which as a byte is 0: nothing is erased, and the
// erase ends with the title, whose drawing has parked the cursor already.
TEST_F(EraseDropDownTest, ACountOf254ErasesNothing) {
  visit.setup.MenuCount[0][1][0] = 254;
  terminal.ClearOutput();
  EraseDropDown(visit, 1, kWidth);
  EXPECT_EQ(BlankedRows(), 0) << screen().Dump();
  EXPECT_EQ(CursorParks(), 1u);
  EXPECT_EQ(console.cursor(), (Position{1, 2}));
}

}  // namespace
}  // namespace vtr::testing

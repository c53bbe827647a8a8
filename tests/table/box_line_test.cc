/*
 * Draws boxes on a screen filled with junk beforehand and compares a rectangle that reaches past
 * the box, so a missing cell and a stray one both show. Each expectation is two pictures of the
 * same cells: the characters, then one letter per cell for its colour. In them # and ~ mark cells
 * that must still hold the junk.
 */
#include "table/box_line.h"

#include <gtest/gtest.h>

#include "support/table_fixture.h"

namespace vtr::testing {
namespace {

// Boxes of the game boards, each drawn alone over junk and compared cell for cell.
class BoxLineTest : public TableFixture {
 protected:
  void SetUp() override { FillWithJunk(console); }
};

TEST_F(BoxLineTest, ARaisedBoxIsBrightTopLeftAndBlackBottomRight) {
  DrawBox(door, kRaised, {3, 4, 8, 7});
  EXPECT_TRUE(Shows({2, 3},
                    {"########", "#┌────┐#", "#│    │#", "#│    │#", "#└────┘#", "########"},
                    {"~~~~~~~~", "~WWWWWK~", "~W....K~", "~W....K~", "~WKKKKK~", "~~~~~~~~"}));
}

TEST_F(BoxLineTest, ASunkenBoxWithALineAcrossIt) {
  const Rect place{1, 5, 7, 9};
  DrawBox(door, kSunken, place);
  // The last cell of row 7 stays W, so the right edge runs through the joint unbroken.
  DrawBoxSeparator(door, kSunken, place, 7);
  EXPECT_TRUE(Shows({1, 5}, {"┌─────┐#", "│     │#", "├─────┤#", "│     │#", "└─────┘#"},
                    {"KKKKKKW~", "K.....W~", "KKKKKKW~", "K.....W~", "KWWWWWW~"}));
}

TEST_F(BoxLineTest, AFrameAloneLeavesItsInsideAsItWas) {
  DrawBoxFrame(door, kSunken, {3, 2, 7, 5});
  EXPECT_TRUE(Shows({2, 1}, {"#######", "#┌───┐#", "#│###│#", "#│###│#", "#└───┘#", "#######"},
                    {"~~~~~~~", "~KKKKW~", "~K~~~W~", "~K~~~W~", "~KWWWW~", "~~~~~~~"}));
}

TEST_F(BoxLineTest, ANumberedBoxHoldsItsNumberInYellow) {
  // With its corner at column 21, row 12, the box is five by three and the digit lands at column
  // 23, row 13.
  DrawNumberedBox(door, 21, 12, 8);
  EXPECT_TRUE(Shows({20, 11}, {"#######", "#┌───┐#", "#│ 8 │#", "#└───┘#", "#######"},
                    {"~~~~~~~", "~WWWWK~", "~W.Y.K~", "~WKKKK~", "~~~~~~~"}));
}

}  // namespace
}  // namespace vtr::testing

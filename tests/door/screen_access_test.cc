/*
 * Checks direct writes into the console's cells: text at a place, fills, borders and block copies,
 * compared afterwards through CellAt() and Text(). Where neighbouring cells must stay as they
 * were, Dots() first marks the whole screen, so a cell touched by mistake no longer reads as a
 * dot. Positions are {column, row} and rectangles {left, top, right, bottom}, counted from 1 with
 * the edges included.
 */
#include "door/screen_access.h"

#include <gtest/gtest.h>

#include <string>

#include "door/output.h"
#include "support/door_layer_fixture.h"
#include "support/printers.h"

namespace vtr {
namespace {

using testing::DoorLayerFixture;

class ScreenAccessTest : public DoorLayerFixture {
 protected:
  // Fills the screen with dots in light grey on black so that untouched cells show.
  void Dots() {
    for (int row = 1; row <= 25; ++row) console.PutCells({1, row}, std::string(80, '.'), 7);
  }
};

TEST_F(ScreenAccessTest, WriteAtRunsOnIntoTheNextRowAndLeavesTheCursor) {
  DoorGotoXY(door, 5, 5);
  ScreenWriteAt(door, {79, 3}, 0x1e, "abcd");
  EXPECT_EQ(CellAt({79, 3}), (Cell{'a', 0x1e}));
  EXPECT_EQ(CellAt({80, 3}), (Cell{'b', 0x1e}));
  EXPECT_EQ(CellAt({1, 4}), (Cell{'c', 0x1e}));
  EXPECT_EQ(CellAt({2, 4}), (Cell{'d', 0x1e}));
  EXPECT_EQ(console.cursor(), (Position{5, 5}));
}

TEST_F(ScreenAccessTest, WriteCharsKeepsTheAttributes) {
  ScreenWriteAt(door, {1, 1}, 0x4f, "xxxx");
  ScreenWriteChars(door, {2, 1}, "ab");
  EXPECT_EQ(CellAt({1, 1}), (Cell{'x', 0x4f}));
  EXPECT_EQ(CellAt({2, 1}), (Cell{'a', 0x4f}));
  EXPECT_EQ(CellAt({3, 1}), (Cell{'b', 0x4f}));
}

TEST_F(ScreenAccessTest, FillStopsAtTheLastColumn) {
  Dots();
  // Columns 81 to 90 are dropped, not carried into the next row as ScreenWriteAt does; the dots in
  // column 1 of rows 4 and 5 show that neither filled row ran on. Colours 14 on 1 give 14 + 16 =
  // 0x1e.
  ScreenFill(door, {78, 3, 90, 4}, 14, 1);
  for (int row : {3, 4}) {
    for (int column : {78, 79, 80}) EXPECT_EQ(CellAt({column, row}), (Cell{' ', 0x1e}));
    EXPECT_EQ(CellAt({77, row}).character, '.');
  }
  EXPECT_EQ(CellAt({1, 4}).character, '.');
  EXPECT_EQ(CellAt({1, 5}).character, '.');
  EXPECT_EQ(CellAt({78, 5}).character, '.');
}

TEST_F(ScreenAccessTest, BorderStyleZeroBlanksOnlyTheEdge) {
  Dots();
  ScreenBorder(door, {3, 2, 7, 5}, 0, 7, BorderStyle::kBlank);
  EXPECT_EQ(Text({2, 2}, 7), ".     .");
  EXPECT_EQ(Text({2, 3}, 7), ". ... .");
  EXPECT_EQ(Text({2, 4}, 7), ". ... .");
  EXPECT_EQ(Text({2, 5}, 7), ".     .");
  // The edge gets 0 + 16 * 7 = 0x70, while the cell inside it keeps its dot and its attribute 7.
  EXPECT_EQ(CellAt({3, 3}).attribute, 0x70);
  EXPECT_EQ(CellAt({4, 3}).attribute, 7);
  EXPECT_EQ(Text({3, 6}, 5), ".....");
}

TEST_F(ScreenAccessTest, BorderStylesOneAndTwoDrawLines) {
  ScreenBorder(door, {1, 1, 4, 3}, 15, 1, BorderStyle::kSingleLine);
  EXPECT_EQ(Text({1, 1}, 4), "\xda\xc4\xc4\xbf");
  EXPECT_EQ(Text({1, 2}, 4), "\xb3  \xb3");
  EXPECT_EQ(Text({1, 3}, 4), "\xc0\xc4\xc4\xd9");
  ScreenBorder(door, {10, 1, 12, 2}, 15, 1, BorderStyle::kDoubleLine);
  EXPECT_EQ(Text({10, 1}, 3), "\xc9\xcd\xbb");
  EXPECT_EQ(Text({10, 2}, 3), "\xc8\xcd\xbc");
}

TEST_F(ScreenAccessTest, MoveBlockCopiesCells) {
  ScreenWriteAt(door, {1, 2}, 0x1e, "ab");
  ScreenWriteAt(door, {1, 3}, 0x2f, "cd");
  // The corner {1, 2} goes to {10, 10}, a shift of 9 columns and 8 rows, so the d at {2, 3}
  // arrives at {11, 11}.
  ScreenMoveBlock(door, Rect{1, 2, 2, 3}, {10, 10});
  EXPECT_EQ(CellAt({10, 10}), (Cell{'a', 0x1e}));
  EXPECT_EQ(CellAt({11, 11}), (Cell{'d', 0x2f}));
  EXPECT_EQ(CellAt({1, 2}), (Cell{'a', 0x1e}));
}

TEST_F(ScreenAccessTest, DirectWritesReachTheTerminal) {
  ScreenWriteAt(door, {40, 12}, 0x1e, "Z");
  EXPECT_NE(Output().find('Z'), std::string::npos);
}

}  // namespace
}  // namespace vtr

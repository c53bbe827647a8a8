/*
 * Draws the title bar, status bar and boxes of a game table through the fixture's door, then reads
 * the emulated console back cell by cell. The drawing calls are judged purely by the character and
 * attribute found at a 1-based column and row, and by where they leave the cursor. BoxesTest opens
 * the game screen and stacks three boxes on its grey cloth, while BoxPictureTest draws a single
 * box over junk and compares whole rows. Colours and cursor carry over from one call to the next,
 * so the order of the drawing calls matters to what the tests expect.
 */
#include "table/game_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "door/output.h"
#include "screen/bars.h"
#include "support/printers.h"
#include "support/table_fixture.h"

namespace vtr::testing {
namespace {

// Edge colours that give a box its depth. Black on the top and left with white on the bottom and
// right looks sunken; the reverse looks raised. The top right corner goes with the right edge and
// the bottom left corner with the left edge.
constexpr uint8_t kBlackOnGrey = Attribute(0, 7);
constexpr uint8_t kWhiteOnGrey = Attribute(15, 7);
constexpr uint8_t kYellowOnGrey = Attribute(14, 7);

class GameScreenTest : public TableFixture {
 protected:
  // Junk under the drawing shows that blanks are really written: on an empty screen, a cell nobody
  // touched could pass for a cleared one.
  void FillScreenWithJunk() { FillWithJunk(console); }
};

TEST_F(GameScreenTest, OpenGameScreenLeavesAGreyTableCloth) {
  FillScreenWithJunk();
  door.session.port = 1;
  door.session.baud = 19200;
  OpenGameScreen(door);
  // Rows 1, 24 and 25 belong to the title and status bars, so the cloth is the 22 rows between
  // them.
  for (int row = 2; row <= 23; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // ASSERT stops at the first wrong cell; otherwise a broken cloth could print up to 22 * 80 =
      // 1760 screen dumps.
      ASSERT_EQ(CellAt({column, row}), (Cell{' ', Attribute(7, 7)}))
          << "column " << column << ", row " << row << "\n"
          << screen().Dump();
    }
  }
  // The cloth is grey on grey, in which text would be invisible, so the door must end up in
  // another colour. The status bar later picks this white up for row 25.
  EXPECT_EQ(door.output.CurrentColour, (Colour{15, 0, 0}));
}

// Label and value have separate colours. "Port : 2" fills columns 6 to 13, so column 6 must have
// the label's 14 and column 13, the digit, the value's 15.
TEST_F(GameScreenTest, TitleBarWithAOneDigitPort) {
  door.session.port = 2;
  door.session.baud = 38400;
  OpenGameScreen(door);
  EXPECT_EQ(Text({1, 1}, 5), "\xb2\xb1\xb0  ");
  EXPECT_EQ(Text({6, 1}, 8), "Port : 2");
  EXPECT_EQ(Text({24, 1}, 14), "Vantorra v1.00");
  EXPECT_EQ(Text({46, 1}, 11), "Baud Rate :");
  EXPECT_EQ(Text({65, 1}, 3), "\xb0\xb1\xb2");
  EXPECT_EQ(Text({71, 1}, 5), "38400");
  EXPECT_EQ(AttributeAt({1, 1}), Attribute(0, 1));
  EXPECT_EQ(AttributeAt({6, 1}), Attribute(14, 1));
  EXPECT_EQ(AttributeAt({13, 1}), Attribute(15, 1));
  EXPECT_EQ(AttributeAt({24, 1}), Attribute(10, 1));
  EXPECT_EQ(AttributeAt({46, 1}), Attribute(14, 1));
  EXPECT_EQ(AttributeAt({67, 1}), Attribute(0, 1));
  EXPECT_EQ(AttributeAt({71, 1}), Attribute(15, 1));
  // The line does not wrap: row 2 is still table cloth.
  EXPECT_EQ(CellAt({1, 2}), (Cell{' ', Attribute(7, 7)}));
  EXPECT_EQ(console.cursor_row(), 1);
}

// Port and baud are left as the fixture sets them. The second character read at column 71 makes
// sure that a lone 0 is followed by a blank and not by more digits.
TEST_F(GameScreenTest, LocalDoorShowsPortAndBaudZero) {
  OpenGameScreen(door);
  EXPECT_EQ(Text({6, 1}, 8), "Port : 0");
  EXPECT_EQ(Text({71, 1}, 2), "0 ");
}

TEST_F(GameScreenTest, StatusBarRow24) {
  OpenGameScreen(door);
  DrawStatusBar(visit);
  EXPECT_EQ(Text({1, 24}, 4), "\xb2\xb1\xb0 ");
  EXPECT_EQ(Text({5, 24}, 12), "Status Bar :");
  // The message area takes what the fixed parts leave: 4 + 12 + 61 + 3 = 80 columns, so blanks run
  // from 17 to 77.
  EXPECT_EQ(Text({17, 24}, 61), std::string(61, ' '));
  EXPECT_EQ(Text({78, 24}, 3), "\xb0\xb1\xb2");
  for (int column = 1; column <= 4; ++column) {
    EXPECT_EQ(AttributeAt({column, 24}), Attribute(0, 1)) << column;
  }
  for (int column = 5; column <= 16; ++column) {
    EXPECT_EQ(AttributeAt({column, 24}), Attribute(15, 1)) << column;
  }
  // Shifting the attribute right by 4 leaves the background. The foreground is left open, as a
  // blank does not show it.
  for (int column = 17; column <= 77; ++column) {
    EXPECT_EQ(AttributeAt({column, 24}) >> 4, 1) << column;  // blue bar under the message line
  }
  for (int column = 78; column <= 80; ++column) {
    EXPECT_EQ(AttributeAt({column, 24}), Attribute(0, 1)) << column;
  }
}

TEST_F(GameScreenTest, StatusBarRow25ShowsTheGamblerInProperCaseAndTheNode) {
  FillScreenWithJunk();
  visit.user.Name = "JOHN SMITH-JONES";
  visit.NodeNumber = 3;
  DrawStatusBar(visit);
  // The label takes 18 columns from 5, so the 16 letters of the name run from 23 to 38. The letter
  // after the hyphen is a capital too, as a new part of the name starts there.
  EXPECT_EQ(Text({5, 25}, 34), "Current Gambler : John Smith-Jones");
  EXPECT_EQ(Text({70, 25}, 8), "Node : 3");
  EXPECT_EQ(AttributeAt({5, 25}), Attribute(15, 4));
  EXPECT_EQ(AttributeAt({23, 25}), Attribute(14, 4));
  EXPECT_EQ(AttributeAt({38, 25}), Attribute(14, 4));
  EXPECT_EQ(AttributeAt({70, 25}), Attribute(15, 4));
  EXPECT_EQ(AttributeAt({77, 25}), Attribute(14, 4));
  // The rest of the row is cleared on red, in the console's own foreground: light grey while no
  // title bar has set it.
  for (int column : {1, 4, 39, 69, 78, 80}) {
    EXPECT_EQ(CellAt({column, 25}), (Cell{' ', Attribute(7, 4)})) << column;
  }
}

// A drop file may name the caller with any bytes at all.
TEST_F(GameScreenTest, StatusBarShowsControlBytesOfTheGamblersNameAsGlyphs) {
  // Holds an escape sequence that clears an ANSI terminal, then a bell and a form feed. Each of
  // the three control bytes must become one 0xfe glyph, so the name keeps its length of 9. Proper
  // case still applies to the rest, which turns the J after the 2 into a small j.
  visit.user.Name = "ANN\x1b[2J\a\f";
  visit.NodeNumber = 3;
  DrawStatusBar(visit);
  console.Flush();
  EXPECT_EQ(Text({5, 25}, 27), "Current Gambler : Ann\xfe[2j\xfe\xfe");
  EXPECT_EQ(Text({70, 25}, 8), "Node : 3") << "the row is not cleared or moved by the name";
  // Looks at the raw bytes sent, since a bell leaves no trace in the cells. Escape is not searched
  // for here; the row checks above would fail if the clear sequence had taken effect.
  EXPECT_EQ(terminal.output().find_first_of("\a\f"), std::string::npos);
}

TEST_F(GameScreenTest, AfterTheTitleBarRow25IsClearedInWhiteOnRed) {
  // The title bar's last step sets the console's own colours back to white on black; the status
  // bar then clears row 25 on red keeping that white.
  OpenGameScreen(door);
  DrawStatusBar(visit);
  for (int column : {1, 4, 39, 69, 78, 80}) {
    EXPECT_EQ(CellAt({column, 25}), (Cell{' ', Attribute(15, 4)})) << column;
  }
}

// One cell to check: a 1-based position, the code page byte expected there and its packed
// attribute.
struct ExpectedCell {
  int column;
  int row;
  uint8_t character;
  uint8_t attribute;
};

// The boxes of a poker board, drawn one after the other from row 2: they stack up.
class BoxesTest : public GameScreenTest {
 protected:
  // DoorGotoXY takes the row first, unlike the {column, row} positions used for reading cells. The
  // frames end their last line with a line end, so each box starts where the one before stopped:
  // rows 2 to 8, 9 to 19 and 20 to 22. Another order or height would move all boxes below it.
  void SetUp() override {
    OpenGameScreen(door);
    DoorGotoXY(door, 2, 1);
    DrawPlainFrame(door);
    DrawNumberedFrame(door);
    DrawChipsBar(door);
  }
  void ExpectCells(const std::vector<ExpectedCell>& cells) {
    for (const ExpectedCell& cell : cells) {
      EXPECT_EQ(CellAt({cell.column, cell.row}), (Cell{cell.character, cell.attribute}))
          << "column " << cell.column << ", row " << cell.row << "\n"
          << screen().Dump();
    }
  }
};

TEST_F(BoxesTest, PlainFrameIsSunkenFromColumn15To69) {
  ExpectCells({{15, 2, 0xda, kBlackOnGrey},
               {16, 2, 0xc4, kBlackOnGrey},
               {68, 2, 0xc4, kBlackOnGrey},
               {69, 2, 0xbf, kWhiteOnGrey},
               {15, 3, 0xb3, kBlackOnGrey},
               {69, 3, 0xb3, kWhiteOnGrey},
               {15, 7, 0xb3, kBlackOnGrey},
               {69, 7, 0xb3, kWhiteOnGrey},
               {15, 8, 0xc0, kBlackOnGrey},
               {40, 8, 0xc4, kWhiteOnGrey},
               {69, 8, 0xd9, kWhiteOnGrey}});
  // Columns 16 to 68 lie between the side edges, which makes 53 blanks.
  for (int row = 3; row <= 7; ++row) EXPECT_EQ(Text({16, row}, 53), std::string(53, ' ')) << row;
}

TEST_F(BoxesTest, NumberedFrameHoldsFiveRaisedNumberedBoxes) {
  ExpectCells({{15, 9, 0xda, kBlackOnGrey},
               {69, 9, 0xbf, kWhiteOnGrey},
               {15, 10, 0xb3, kBlackOnGrey},
               {69, 15, 0xb3, kWhiteOnGrey},
               {15, 17, 0xb3, kBlackOnGrey},
               {69, 17, 0xb3, kWhiteOnGrey},
               {15, 19, 0xc0, kBlackOnGrey},
               {69, 19, 0xd9, kWhiteOnGrey}});
  for (int row = 10; row <= 15; ++row) EXPECT_EQ(Text({16, row}, 53), std::string(53, ' ')) << row;
  const int first_columns[] = {25, 32, 39, 46, 53};
  // Boxes are 5 wide with a gap of 2, so the left edge moves by 7: box 0 covers columns 25 to 29
  // and box 4 covers 53 to 57. The digit is in the middle, at left + 2.
  for (int box = 0; box < 5; ++box) {
    const int left = first_columns[box];
    ExpectCells({{left, 16, 0xda, kWhiteOnGrey},
                 {left + 2, 16, 0xc4, kWhiteOnGrey},
                 {left + 4, 16, 0xbf, kBlackOnGrey},
                 {left, 17, 0xb3, kWhiteOnGrey},
                 {left + 1, 17, ' ', kWhiteOnGrey},
                 {left + 2, 17, static_cast<uint8_t>('1' + box), kYellowOnGrey},
                 {left + 4, 17, 0xb3, kBlackOnGrey},
                 {left, 18, 0xc0, kWhiteOnGrey},
                 {left + 4, 18, 0xd9, kBlackOnGrey}});
  }
  // What is left of the row inside the frame: columns 16 to 24 before the first box, 58 to 68
  // after the last, and 30 to 31 between the first two.
  EXPECT_EQ(Text({16, 17}, 9), std::string(9, ' '));
  EXPECT_EQ(Text({58, 17}, 11), std::string(11, ' '));
  EXPECT_EQ(Text({30, 17}, 2), "  ");
}

TEST_F(BoxesTest, ChipsBarIsRaisedFromColumn11To72) {
  ExpectCells({{11, 20, 0xda, kWhiteOnGrey},
               {72, 20, 0xbf, kBlackOnGrey},
               {11, 21, 0xb3, kWhiteOnGrey},
               {72, 21, 0xb3, kBlackOnGrey},
               {11, 22, 0xc0, kWhiteOnGrey},
               {40, 22, 0xc4, kBlackOnGrey},
               {72, 22, 0xd9, kBlackOnGrey}});
  EXPECT_EQ(Text({13, 21}, 11), "Red Chips :");
  EXPECT_EQ(AttributeAt({13, 21}), Attribute(4, 7));
  EXPECT_EQ(Text({32, 21}, 12), "Blue Chips :");
  EXPECT_EQ(AttributeAt({32, 21}), Attribute(1, 7));
  EXPECT_EQ(Text({53, 21}, 13), "Green Chips :");
  // Column 65 is the colon that ends the label, so the colour must hold to its last character.
  EXPECT_EQ(AttributeAt({65, 21}), Attribute(10, 7));
  EXPECT_EQ(Text({12, 21}, 1), " ");
  EXPECT_EQ(Text({24, 21}, 8), std::string(8, ' '));
  EXPECT_EQ(Text({66, 21}, 6), std::string(6, ' '));
  // No line end: the cursor stays on the last row of the bar.
  EXPECT_EQ(console.cursor_row(), 22);
}

// One box drawn alone over a screen full of junk, compared cell for cell with its picture.
class BoxPictureTest : public GameScreenTest {
 protected:
  // Replaces the opened game screen with junk, so the pictures also show which cells a box leaves
  // alone. In them '#' above '~' stands for junk still in place, and the ink letters give the
  // foreground, such as W for white and K for black.
  void SetUp() override { FillScreenWithJunk(); }
};

// The upper two rows are blanked as far as column 80, but on the bottom row the junk from column
// 73 on stays, because drawing stops right after the corner.
TEST_F(BoxPictureTest, ChipsBarCellForCell) {
  DoorGotoXY(door, 5, 1);
  DrawChipsBar(door);
  EXPECT_TRUE(
      Shows({1, 5},
            {
                "          ┌────────────────────────────────────────────────────────────┐        ",
                "          │ Red Chips :        Blue Chips :         Green Chips :      │        ",
                "          └────────────────────────────────────────────────────────────┘########",
            },
            {
                "..........WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWK........",
                "..........W.RRRRRRRRRRR........BBBBBBBBBBBB.........GGGGGGGGGGGGG......K........",
                "..........WKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK~~~~~~~~",
            }));
  // No line end after the bottom.
  EXPECT_EQ(console.cursor(), (Position{73, 7}));
}

TEST_F(BoxPictureTest, PlainFrameCellForCell) {
  DoorGotoXY(door, 3, 1);
  DrawPlainFrame(door);
  // A row is 14 blanks, an edge, 53 blanks, an edge and 11 cells of junk, 80 in all: the frame
  // clears to its left but not to its right.
  const std::string side =
      "              │                                                     │###########";
  const std::string side_inks =
      "..............K.....................................................W~~~~~~~~~~~";
  EXPECT_TRUE(
      Shows({1, 3},
            {
                "              ┌─────────────────────────────────────────────────────┐###########",
                side,
                side,
                side,
                side,
                side,
                "              └─────────────────────────────────────────────────────┘###########",
            },
            {
                "..............KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKW~~~~~~~~~~~",
                side_inks,
                side_inks,
                side_inks,
                side_inks,
                side_inks,
                "..............KWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW~~~~~~~~~~~",
            }));
  // Every line ended with its line end: the next box starts on the row below.
  EXPECT_EQ(console.cursor(), (Position{1, 10}));
}

TEST_F(BoxPictureTest, NumberedFrameCellForCell) {
  DoorGotoXY(door, 8, 1);
  DrawNumberedFrame(door);
  const std::string side =
      "              │                                                     │###########";
  const std::string side_inks =
      "..............K.....................................................W~~~~~~~~~~~";
  EXPECT_TRUE(
      Shows({1, 8},
            {
                "              ┌─────────────────────────────────────────────────────┐###########",
                side,
                side,
                side,
                side,
                side,
                side,
                "              │         ┌───┐  ┌───┐  ┌───┐  ┌───┐  ┌───┐           │###########",
                "              │         │ 1 │  │ 2 │  │ 3 │  │ 4 │  │ 5 │           │###########",
                "              │         └───┘  └───┘  └───┘  └───┘  └───┘           │###########",
                "              └─────────────────────────────────────────────────────┘###########",
            },
            {
                "..............KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKW~~~~~~~~~~~",
                side_inks,
                side_inks,
                side_inks,
                side_inks,
                side_inks,
                side_inks,
                "..............K.........WWWWK..WWWWK..WWWWK..WWWWK..WWWWK...........W~~~~~~~~~~~",
                "..............K.........W.Y.K..W.Y.K..W.Y.K..W.Y.K..W.Y.K...........W~~~~~~~~~~~",
                "..............K.........WKKKK..WKKKK..WKKKK..WKKKK..WKKKK...........W~~~~~~~~~~~",
                "..............KWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW~~~~~~~~~~~",
            }));
  // Eleven rows from row 8 end on row 18, and the last line end leads to row 19.
  EXPECT_EQ(console.cursor(), (Position{1, 19}));
}

TEST_F(BoxesTest, EverythingAroundTheBoxesIsStillTableCloth) {
  for (int row = 2; row <= 23; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // Both frames share columns 15 to 69, so one range covers rows 2 to 19; the chips bar is
      // wider. Row 23 lies below all boxes and must be plain cloth.
      const bool in_frame = row <= 19 && column >= 15 && column <= 69;
      const bool in_chips_bar = row >= 20 && row <= 22 && column >= 11 && column <= 72;
      if (in_frame || in_chips_bar) {
        // Inside a box the background alone is checked, as the other tests cover its characters.
        // Outside, the cell must be blank as well.
        ASSERT_EQ(AttributeAt({column, row}) >> 4, 7) << "column " << column << ", row " << row;
      } else {
        ASSERT_EQ(CellAt({column, row}).character, ' ') << "column " << column << ", row " << row;
        ASSERT_EQ(AttributeAt({column, row}) >> 4, 7) << "column " << column << ", row " << row;
      }
    }
  }
}

}  // namespace
}  // namespace vtr::testing

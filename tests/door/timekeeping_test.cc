/*
 * Checks the door's once-a-minute countdown and the two-row status line at rows 24 and 25 against
 * a clock that the tests move by hand. DoorCheckTime takes a minute off MinutesLeft, ends the
 * program by throwing ProgramExit at 0 and redraws the status line on five-second ticks. SysopKey
 * picks the page to show or turns the line off, and ExpandStatusText fills the page's tilde
 * placeholders from the same door state. The clock starts at 21:05:33 with 60 minutes left, and
 * the first check already takes one, so the expected text depends on whether a check has run.
 */
#include "door/timekeeping.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "door/output.h"
#include "platform/process/errors.h"
#include "support/door_layer_fixture.h"
#include "support/printers.h"

namespace vtr {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;
using testing::DoorLayerFixture;

const std::string kPageOneFlags =
    "Flags:  A:[        ]  B:[        ]  C:[        ]  D:[        ]   [Snoop ON]";

// Builds the 80 cells expected on a status row: a blank in column 1, the text from column 2, then
// blanks to the edge.
std::string StatusRow(const std::string& text) {
  std::string row = " " + text;
  row.resize(80, ' ');
  return row;
}

using DoorCheckTimeTest = DoorLayerFixture;

// MinutesLeft goes 60, 59, 59, 58, 57: what counts is that the clock's minute differs from the
// last check, not how much time has passed.
TEST_F(DoorCheckTimeTest, TheFirstCheckCountsAMinuteAtOnce) {
  DoorCheckTime(door);
  EXPECT_EQ(door.time.MinutesLeft, 59);
  clock.Advance(seconds(26));  // 21:05:59
  DoorCheckTime(door);
  EXPECT_EQ(door.time.MinutesLeft, 59);
  clock.Advance(seconds(1));  // 21:06:00
  DoorCheckTime(door);
  EXPECT_EQ(door.time.MinutesLeft, 58);
  clock.Advance(minutes(3));  // a long gap counts as one minute change
  DoorCheckTime(door);
  EXPECT_EQ(door.time.MinutesLeft, 57);
}

// The minute falls from 59 to 0 here, so a check that counted only a rising minute would stay at
// 59.
TEST_F(DoorCheckTimeTest, MidnightCountsLikeAnyOtherMinute) {
  clock.Set(1994, 3, 14, 23, 59, 58);
  DoorCheckTime(door);
  EXPECT_EQ(door.time.MinutesLeft, 59);
  clock.Advance(seconds(2));
  DoorCheckTime(door);
  EXPECT_EQ(door.time.MinutesLeft, 58);
}

// The exception is caught by hand because its exit code must be read, which EXPECT_THROW does not
// allow.
TEST_F(DoorCheckTimeTest, StopsTheProgramWhenTheMinutesRunOut) {
  door.time.MinutesLeft = 1;
  try {
    DoorCheckTime(door);
    FAIL() << "no stop at 0 minutes";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code(), kTimeLimitExitCode);
  }
}

// DoorWrite runs the time check itself. The first check is spent beforehand, so it is the change
// to 21:06 that takes the last minute.
TEST_F(DoorCheckTimeTest, OutputStopsTheProgramToo) {
  DoorCheckTime(door);
  door.time.MinutesLeft = 1;
  clock.Advance(minutes(1));
  EXPECT_THROW(DoorWrite(door, door.output.CurrentColour, "late"), ProgramExit);
}

// While the program is ending the count still drops from 1 to 0, but nothing is thrown, so output
// written during the shutdown is not cut off by the time limit.
TEST_F(DoorCheckTimeTest, NeverStopsOnceTheProgramIsEnding) {
  door.time.MinutesLeft = 1;
  door.shutdown.ending = true;
  EXPECT_NO_THROW(DoorCheckTime(door));
  EXPECT_EQ(door.time.MinutesLeft, 0);
}

TEST_F(DoorCheckTimeTest, RedrawsTheStatusLineOnEveryFiveSecondTick) {
  DoorCheckTime(door);  // 21:05:33
  SysopKey(door, 2);
  // Key 2 shows pages[1]. Changing the text draws nothing by itself, which lets the test see
  // exactly when the redraw happens: seconds 30 to 34 share one tick, and 35 begins the next.
  door.status.pages[1][0] = "changed";
  clock.Advance(seconds(1));  // 21:05:34, the same five seconds
  DoorCheckTime(door);
  EXPECT_EQ(screen().RowText(24), std::string(80, ' '));
  clock.Advance(seconds(1));  // 21:05:35
  DoorCheckTime(door);
  EXPECT_EQ(screen().RowText(24), StatusRow("changed"));
}

TEST_F(DoorCheckTimeTest, AnIdleCheckDrawsNothing) {
  SysopKey(door, 1);
  DoorCheckTime(door);
  ForgetOutput();
  DoorCheckTime(door);
  DoorCheckTime(door);
  EXPECT_EQ(Output(), "");
}

// The five-second redraw of a status line whose cells stay the same sends the caller nothing; the
// minute's redraw sends the new time and minutes left, not the whole two rows again.
TEST_F(DoorCheckTimeTest, ARedrawSendsOnlyTheCellsThatChanged) {
  // Starting at second 50 puts the first five-second tick inside the same minute and the second
  // one on the minute change.
  clock.Set(1994, 3, 14, 21, 5, 50);
  DoorCheckTime(door);
  SysopKey(door, 1);
  ForgetOutput();
  clock.Advance(seconds(5));  // 21:05:55, a new five-second tick
  DoorCheckTime(door);
  EXPECT_EQ(Output(), "");
  const std::string row_before = screen().RowText(24);
  clock.Advance(seconds(5));  // 21:06:00
  DoorCheckTime(door);
  EXPECT_NE(screen().RowText(24), row_before);
  EXPECT_NE(screen().RowText(24).find("Current Time : 21:06"), std::string::npos);
  EXPECT_NE(screen().RowText(24).find("58 Min"), std::string::npos);
  // Only the last digit of the time and of the minutes left differ, so cursor moves and colours
  // included, the output stays well below one byte for each of the 160 cells.
  EXPECT_LT(Output().size(), 100u) << "the two rows are 160 cells";
}

using StatusLineTest = DoorLayerFixture;

TEST_F(StatusLineTest, F1ShowsPageOne) {
  DoorCheckTime(door);
  SysopKey(door, 1);
  EXPECT_TRUE(door.status.StatusLineOn);
  EXPECT_EQ(screen().RowText(24),
            StatusRow("Program started on: 03-14-94 at 21:05   Current Time : 21:05   59 Min   "
                      "Left"));
  EXPECT_EQ(screen().RowText(25), StatusRow(kPageOneFlags));
  // Attribute 112 is 7 * 16 + 0, black on grey. The columns sample both edges and the middle,
  // since the colour must cover the padding too.
  for (int column : {1, 2, 40, 80}) {
    EXPECT_EQ(CellAt({column, 24}).attribute, 112) << column;
    EXPECT_EQ(CellAt({column, 25}).attribute, 112) << column;
  }
}

// The status line fills rows 24 and 25 to their last cell; a caller's terminal scrolls as soon as
// that cell is written, so it must be filled without the cursor passing it.
TEST_F(StatusLineTest, DrawingNeverScrollsTheCallersScreen) {
  // The two marker rows reveal a scroll: a single one would push the title off the screen and the
  // menu into row 1.
  DoorGotoXY(door, 1, 1);
  DoorWrite(door, Colour{14, 1, 0}, "title row");
  DoorGotoXY(door, 2, 1);
  DoorWrite(door, door.output.CurrentColour, "menu row");
  SysopKey(door, 1);
  SnoopKey(door);
  SysopKey(door, 2);
  clock.Advance(seconds(5));
  DoorCheckTime(door);  // the five-second redraw
  EXPECT_EQ(Text({1, 1}, 9), "title row") << screen().Dump();
  EXPECT_EQ(Text({1, 2}, 8), "menu row");
  EXPECT_EQ(CellAt({80, 25}), (Cell{' ', 112}));
  ExpectTerminalShowsTheConsole();
  SysopKey(door, 10);
  EXPECT_EQ(Text({1, 1}, 9), "title row");
  ExpectTerminalShowsTheConsole();
}

TEST_F(StatusLineTest, F2ShowsTwoEmptyGreyRowsAndF1ComesBack) {
  SysopKey(door, 1);
  SysopKey(door, 2);
  for (int row : {24, 25}) {
    EXPECT_EQ(screen().RowText(row), std::string(80, ' '));
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(CellAt({column, row}).attribute, 112) << column << "," << row;
    }
  }
  SysopKey(door, 1);
  EXPECT_EQ(screen().RowText(25), StatusRow(kPageOneFlags));
}

TEST_F(StatusLineTest, F10ClearsTheStatusRowsAndKeepsTheCursor) {
  SysopKey(door, 1);
  DoorGotoXY(door, 10, 7);
  SysopKey(door, 10);
  EXPECT_FALSE(door.status.StatusLineOn);
  for (int row : {24, 25}) {
    EXPECT_EQ(screen().RowText(row), std::string(80, ' '));
    EXPECT_EQ(CellAt({1, row}).attribute, 7);
    EXPECT_EQ(CellAt({80, row}).attribute, 7);
  }
  // DoorGotoXY takes the row first, while Position holds the column first, so row 10, column 7
  // reads {7, 10}.
  EXPECT_EQ(console.cursor(), (Position{7, 10}));
}

TEST_F(StatusLineTest, DrawingKeepsTheCursorWhereItWas) {
  DoorGotoXY(door, 12, 33);
  SysopKey(door, 1);
  EXPECT_EQ(console.cursor(), (Position{33, 12}));
}

// Showing the line moves the screen up one row: "three" goes from row 3 to 2 and the cursor from
// row 24 to 23, still in column 6. The "x" is not carried along, so column 5 is blank beside the
// "y".
TEST_F(StatusLineTest, ACursorOnRowTwentyFourMovesUpFirst) {
  DoorGotoXY(door, 3, 1);
  DoorWrite(door, door.output.CurrentColour, "three");
  DoorGotoXY(door, 24, 5);
  DoorWrite(door, door.output.CurrentColour, "x");
  SysopKey(door, 2);
  EXPECT_EQ(Text({1, 2}, 5), "three");
  EXPECT_EQ(screen().RowText(24), std::string(80, ' '));
  EXPECT_EQ(console.cursor(), (Position{6, 23}));
  DoorWrite(door, door.output.CurrentColour, "y");
  EXPECT_EQ(Text({5, 23}, 2), " y");
}

TEST_F(StatusLineTest, SnoopFlagShowsOnPageOne) {
  door.status.SnoopFlag = false;
  SysopKey(door, 1);
  EXPECT_EQ(screen().RowText(25),
            StatusRow("Flags:  A:[        ]  B:[        ]  C:[        ]  D:[        ]   "
                      "[Snoop OFF]"));
  // The key turns the flag on and redraws the row at once, with no DoorCheckTime in between.
  SnoopKey(door);
  EXPECT_EQ(screen().RowText(25), StatusRow(kPageOneFlags));
}

// The name becomes part of the test's name, so it must be unique and hold no blanks or
// punctuation.
struct ExpandCase {
  std::string name;
  std::string text;
  TerminalMode ansi_mode;
  std::string expanded;
};

void PrintTo(const ExpandCase& c, std::ostream* out) { *out << c.name; }

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ExpandStatusTextTest : public DoorLayerFixture,
                             public ::testing::WithParamInterface<ExpandCase> {};

TEST_P(ExpandStatusTextTest, FillsThePlaceholders) {
  door.output.AnsiMode = GetParam().ansi_mode;
  door.session.security_level = 25;
  EXPECT_EQ(ExpandStatusText(door, GetParam().text), GetParam().expanded);
}

constexpr TerminalMode kAnsi = TerminalMode::kAnsi;

// Brackets make the padding visible: the baud rate fills 10 cells, the minutes 8, the security
// level and the mode 6. An unknown placeholder loses only its tilde to a question mark and the
// next character is read afresh, so "~~B" gives "?" and then the baud rate. In CutTo78, 75 dots
// and the 8 cells of "60 Min  " make 83, of which 78 stay.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, ExpandStatusTextTest,
    ::testing::Values(
        ExpandCase{.name = "Baud", .text = "[~B]", .ansi_mode = kAnsi, .expanded = "[0 Bps     ]"},
        ExpandCase{.name = "Minutes", .text = "[~R]", .ansi_mode = kAnsi, .expanded = "[60 Min  ]"},
        ExpandCase{.name = "Security", .text = "[~S]", .ansi_mode = kAnsi, .expanded = "[25    ]"},
        ExpandCase{.name = "Ansi", .text = "~A", .ansi_mode = kAnsi, .expanded = "[ANSI]"},
        ExpandCase{
            .name = "Mono", .text = "~A", .ansi_mode = TerminalMode::kMono, .expanded = "[MONO]"},
        ExpandCase{.name = "NoMode",
                   .text = "[~A]",
                   .ansi_mode = TerminalMode::kPlain,
                   .expanded = "[      ]"},
        ExpandCase{.name = "Clock", .text = "~C", .ansi_mode = kAnsi, .expanded = "21:05"},
        ExpandCase{.name = "UnknownLetter",
                   .text = "~X and ~r",
                   .ansi_mode = kAnsi,
                   .expanded = "?X and ?r"},
        ExpandCase{.name = "TrailingTilde", .text = "end~", .ansi_mode = kAnsi, .expanded = "end?"},
        ExpandCase{
            .name = "DoubleTilde", .text = "~~B", .ansi_mode = kAnsi, .expanded = "?0 Bps     "},
        ExpandCase{.name = "CutTo78",
                   .text = std::string(75, '.') + "~R",
                   .ansi_mode = kAnsi,
                   .expanded = std::string(75, '.') + "60 "}),
    [](const auto& info) { return info.param.name; });

// The two strings of a page are rows 24 and 25, and key 5 shows pages[4].
TEST_F(StatusLineTest, AnUnknownPlaceholderOnAPageShowsAQuestionMark) {
  door.status.pages[4] = {"Node ~N", "~R left"};
  SysopKey(door, 5);
  EXPECT_EQ(screen().RowText(24), StatusRow("Node ?N"));
  EXPECT_EQ(screen().RowText(25), StatusRow("60 Min   left"));
}

// The inserted "~B" stays as it is and counts as two cells: "~B Bps" is 6 wide and gets 4 blanks
// to reach 10.
TEST_F(StatusLineTest, PlaceholderValuesAreNotExpandedAgain) {
  door.session.baud_text = "~B";
  EXPECT_EQ(ExpandStatusText(door, "~B"), "~B Bps    ");
}

}  // namespace
}  // namespace vtr

/*
 * Plays scripted keys, pauses and a hang-up to the door's key reader and line editor, and checks
 * what they return, echo and draw. A test queues its script on the terminal first; the call to
 * DoorReadKey or DoorReadLine then runs through it. Steps queued with Then run while that call is
 * waiting, so they can look at the screen, or spoil it, in the middle of a wait. The results are
 * read back from the bytes written, the shadow screen and the status and time fields of the door.
 * Plain line editing is a table of cases; the status line and the time limit have tests of their
 * own.
 */
#include "door/input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "door/output.h"
#include "door/timekeeping.h"
#include "platform/process/errors.h"
#include "support/door_layer_fixture.h"

namespace vtr {
namespace {

using std::chrono::seconds;
using testing::DoorLayerFixture;
using ::testing::HasSubstr;

// These codes go through Extended, never through Keys, because the numbers overlap with ordinary
// characters: 32 is also the space and 72 is also 'H'.
constexpr uint8_t kF1 = 59;
constexpr uint8_t kF2 = 60;
constexpr uint8_t kF10 = 68;
constexpr uint8_t kUpArrow = 72;
constexpr uint8_t kAltD = 32;

using DoorReadKeyTest = DoorLayerFixture;

TEST_F(DoorReadKeyTest, ReturnsOrdinaryKeysAsTyped) {
  terminal.Keys("a\xe1\x1b");
  EXPECT_EQ(DoorReadKey(door), 'a');
  EXPECT_EQ(DoorReadKey(door), '\xe1');
  EXPECT_EQ(DoorReadKey(door), '\x1b');
}

TEST_F(DoorReadKeyTest, ServesExtendedKeysAndNeverReturnsThem) {
  // One call works through both extended keys and returns only at the 'x'. F2 leaves its mark in
  // the status fields, which shows that the key was acted on and not merely dropped.
  terminal.Extended(kUpArrow).Extended(kF2).Keys("x");
  EXPECT_EQ(DoorReadKey(door), 'x');
  EXPECT_TRUE(door.status.StatusLineOn);
  EXPECT_EQ(door.status.StatusPage, 2);
  EXPECT_TRUE(terminal.script_done());
}

TEST_F(DoorReadKeyTest, AltDDrawsTheStatusLineOnceWithoutSwitchingItOn) {
  terminal.Extended(kAltD).Keys("x");
  EXPECT_EQ(DoorReadKey(door), 'x');
  // The rows are drawn although the flag stays off, so the drawing cannot be taken as a sign that
  // the status line is on.
  EXPECT_FALSE(door.status.StatusLineOn);
  EXPECT_TRUE(door.status.SnoopFlag);
  EXPECT_EQ(Text({2, 24}, 20), "Program started on: ");
  EXPECT_THAT(screen().RowText(25), HasSubstr("[Snoop ON]"));
}

TEST_F(DoorReadKeyTest, AClosedInputMeansTheCallerHungUp) {
  terminal.HangUp();
  // The end of input arrives as an exception, not as a key value, so a caller cannot mistake it
  // for something typed.
  EXPECT_THROW(DoorReadKey(door), CallerHungUp);
}

TEST_F(DoorReadKeyTest, FlushesTheOutputBeforeWaiting) {
  DoorWrite(door, door.output.CurrentColour, "prompt");
  terminal
      .Then([this] {
        // Equal texts here mean nothing was still held back when the wait began; otherwise the
        // caller would be asked for a key without seeing the prompt.
        EXPECT_EQ(terminal.output(), "prompt");
        EXPECT_EQ(terminal.flushed_output(), "prompt");
      })
      .Keys("y");
  EXPECT_EQ(DoorReadKey(door), 'y');
}

TEST_F(DoorReadKeyTest, TheTimeLimitEndsAKeyWaitWithExitCodeTwo) {
  door.time.MinutesLeft = 2;  // the first time check counts one of them at once
  // The pause is far longer than the time left, so the 'x' behind it must not be reached.
  terminal.Pause(clock, seconds(600)).Keys("x");
  try {
    DoorReadKey(door);
    FAIL() << "the key wait outlived the time limit";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code(), kTimeLimitExitCode);
  }
  // Two minutes at the start: the first check takes one, and the change to 21:06 takes the other.
  EXPECT_EQ(door.time.MinutesLeft, 0);
  // 21:05:33 at the start: the minute ran out at 21:06:00, not later.
  DateTime now = clock.Now();
  // The clock stands 27 seconds after the start, not 600, so the wait has to check the time as it
  // goes and not only once a key arrives.
  EXPECT_EQ(now.minute, 6);
  EXPECT_EQ(now.second, 0);
}

TEST_F(DoorReadKeyTest, StatusLineCountsTheMinutesDownDuringAWait) {
  DoorCheckTime(door);  // the first check counts a minute at once: 59 left
  SysopKey(door, 1);
  EXPECT_THAT(screen().RowText(24), HasSubstr("Current Time : 21:05   59 Min   Left"));
  // Minutes are counted as the clock's minute changes, not per 60 seconds waited: 27 seconds from
  // 21:05:33 reach 21:06:00 and take 59 to 58, and the next 60 take it to 57.
  terminal.Pause(clock, seconds(27))
      .Then([this] {
        EXPECT_THAT(screen().RowText(24), HasSubstr("Current Time : 21:06   58 Min   Left"));
      })
      .Pause(clock, seconds(60))
      .Then([this] {
        EXPECT_THAT(screen().RowText(24), HasSubstr("Current Time : 21:07   57 Min   Left"));
      })
      .Keys("k");
  EXPECT_EQ(DoorReadKey(door), 'k');
  EXPECT_EQ(door.time.MinutesLeft, 57);
}

struct LineCase {
  std::string name;
  std::string keys;
  InputType type;
  // An empty mask echoes the character itself. Otherwise the mask's first character stands for
  // each key: "*#" shows three keys as "***", while the returned line keeps the real text.
  std::string mask;
  size_t maximum;
  std::string line;    // returned
  // Holds the raw bytes, so erasures, bells and the closing "\r\n" count, which the returned line
  // cannot show.
  std::string stream;  // written to the terminal
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the struct's contents.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class DoorReadLineTest : public DoorLayerFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(DoorReadLineTest, EditsTheLine) {
  const LineCase& c = GetParam();
  terminal.Keys(c.keys);
  EXPECT_EQ(DoorReadLine(door, c.mask, c.type, c.maximum), c.line);
  EXPECT_EQ(Output(), c.stream);
  // Shows that the editor read on to Enter and left no key behind for the next read.
  EXPECT_TRUE(terminal.script_done());
}

// Erasing writes "\b \b": step back, blank the cell, step back. In "abc\b\x7f" "d\x10" "e" the
// first two erasing keys leave A, D comes and goes, and E gives "AE". With a maximum of 3, the 'd'
// of "abcd" only beeps; the backspace then makes room and 'x' gives "ABX". Of a typed "\x1b[2J"
// the Escape is dropped and "[2J" stays as plain text, so the echo cannot clear the screen. Some
// key strings are split because a hex escape would swallow a following letter such as 'e' or 'a'.
INSTANTIATE_TEST_SUITE_P(Lines, DoorReadLineTest,
                         ::testing::Values(LineCase{.name = "UpperCasesText",
                                                    .keys = "John doe\r",
                                                    .type = InputType::kUpperCaseText,
                                                    .mask = "",
                                                    .maximum = 30,
                                                    .line = "JOHN DOE",
                                                    .stream = "JOHN DOE\r\n"},
                                           LineCase{.name = "OnlyEnter",
                                                    .keys = "\r",
                                                    .type = InputType::kUpperCaseText,
                                                    .mask = "",
                                                    .maximum = 30,
                                                    .line = "",
                                                    .stream = "\r\n"},
                                           LineCase{.name = "BackspaceOnEmptyLineWritesNothing",
                                                    .keys = "\b\x7f\x10\r",
                                                    .type = InputType::kUpperCaseText,
                                                    .mask = "",
                                                    .maximum = 30,
                                                    .line = "",
                                                    .stream = "\r\n"},
                                           LineCase{.name = "ErasingKeysRemoveTheLastCharacter",
                                                    .keys = "abc\b\x7f"
                                                            "d\x10"
                                                            "e\r",
                                                    .type = InputType::kUpperCaseText,
                                                    .mask = "",
                                                    .maximum = 30,
                                                    .line = "AE",
                                                    .stream = "ABC\b \b\b \bD\b \bE\r\n"},
                                           LineCase{.name = "DigitsIgnoreLettersAndSpaces",
                                                    .keys = "1a 2B-3.\r",
                                                    .type = InputType::kDigits,
                                                    .mask = "",
                                                    .maximum = 30,
                                                    .line = "123",
                                                    .stream = "123\r\n"},
                                           LineCase{.name = "DigitsStillErase",
                                                    .keys = "12\b3\r",
                                                    .type = InputType::kDigits,
                                                    .mask = "",
                                                    .maximum = 30,
                                                    .line = "13",
                                                    .stream = "12\b \b3\r\n"},
                                           LineCase{.name = "IgnoredControlAndHighKeys",
                                                    .keys = "\x01\x06\t\x0e\x0f\x11\x1b\x1c\x80\xff"
                                                            "a\r",
                                                    .type = InputType::kUpperCaseText,
                                                    .mask = "",
                                                    .maximum = 30,
                                                    .line = "A",
                                                    .stream = "A\r\n"},
                                           LineCase{.name = "NoControlByteReachesTheLine",
                                                    .keys = "\a\n\v\f\x1d\x1e\x1f"
                                                            "a\x1b[2J\r",
                                                    .type = InputType::kUpperCaseText,
                                                    .mask = "",
                                                    .maximum = 30,
                                                    .line = "A[2J",
                                                    .stream = "A[2J\r\n"},
                                           LineCase{.name = "EchoMaskHidesTheKeys",
                                                    .keys = "pw1\r",
                                                    .type = InputType::kUpperCaseText,
                                                    .mask = "*#",
                                                    .maximum = 30,
                                                    .line = "PW1",
                                                    .stream = "***\r\n"},
                                           LineCase{.name = "FullLineBeepsAndDropsTheKey",
                                                    .keys = "abcd\bx\r",
                                                    .type = InputType::kUpperCaseText,
                                                    .mask = "",
                                                    .maximum = 3,
                                                    .line = "ABX",
                                                    .stream = "ABC\a\b \bX\r\n"}),
                         [](const auto& info) { return info.param.name; });

using DoorLineEditorTest = DoorLayerFixture;

TEST_F(DoorLineEditorTest, KeepsThirtySixCharactersAndBeepsOnTheThirtySeventh) {
  terminal.Keys(std::string(37, 'n') + "\r");
  EXPECT_EQ(DoorReadLine(door, "", InputType::kUpperCaseText, 36), std::string(36, 'N'));
  EXPECT_EQ(Output(), std::string(36, 'N') + "\a\r\n");
  // Reads one cell past the limit: the refused key must leave it blank, with the bell as its only
  // trace.
  EXPECT_EQ(Text({1, 1}, 37), std::string(36, 'N') + " ");
}

TEST_F(DoorLineEditorTest, FunctionKeyLeavesTheLineAlone) {
  terminal.Keys("ab").Extended(kF2).Keys("c\r");
  EXPECT_EQ(DoorReadLine(door, "", InputType::kUpperCaseText, 10), "ABC");
  // The 'c' lands right behind "AB", so drawing the status line in the middle of the input must
  // put the cursor back where the typing was.
  EXPECT_EQ(Text({1, 1}, 4), "ABC ");
  EXPECT_EQ(door.status.StatusPage, 2);
  EXPECT_EQ(screen().RowText(24), std::string(80, ' '));
  // The row's text is all blanks, so only the attribute tells a drawn bar (112) from an untouched
  // or cleared row (7).
  EXPECT_EQ(CellAt({1, 24}).attribute, 112);
}

TEST_F(DoorLineEditorTest, RedrawsTheStatusLineAfterTheLine) {
  SysopKey(door, 3);
  // Written straight to the console while the editor is waiting, so the door's own output takes no
  // part in it. Only a redraw once the line is finished can remove it.
  terminal.Keys("a");
  // Something else overwrote the status line while the caller typed.
  terminal.Then([this] { console.PutCells({1, 25}, "garbage", 7); });
  terminal.Keys("\r");
  DoorReadLine(door, "", InputType::kUpperCaseText, 10);
  EXPECT_EQ(screen().RowText(25), std::string(80, ' '));
  EXPECT_EQ(CellAt({1, 25}).attribute, 112);
}

TEST_F(DoorLineEditorTest, F10DuringInputHidesTheStatusLine) {
  terminal.Extended(kF1).Keys("a").Extended(kF10).Keys("\r");
  EXPECT_EQ(DoorReadLine(door, "", InputType::kUpperCaseText, 10), "A");
  EXPECT_FALSE(door.status.StatusLineOn);
  EXPECT_EQ(screen().RowText(24), std::string(80, ' '));
  // Blank text alone would also fit an empty bar; attribute 7 shows that the bar itself is gone.
  EXPECT_EQ(CellAt({1, 24}).attribute, 7);
}

}  // namespace
}  // namespace vtr

// The local screen on a terminal: what reaches the terminal shows the same cells and cursor.
#include "setup/terminal_console.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/screen/shadow_screen.h"
#include "platform/terminal/posix_terminal.h"
#include "setup/local_console.h"
#include "setup/resize_watch.h"
#include "setup/screen_images.h"
#include "support/fake_clock.h"
#include "support/printers.h"
#include "support/result_matchers.h"
#include "support/scripted_terminal.h"

namespace vtr::testing {
namespace {

class TerminalConsoleTest : public ::testing::Test {
 protected:
  TerminalConsoleTest() {
    DrawCrunchedScreen(GamesScreen(), screen.cells());
    screen.SetBackground(pc_colour::kLightGrey);
    screen.SetTextColour(pc_colour::kMagenta);
    screen.GoTo({22, 9});
    screen.Write("12345");
  }

  // What a terminal that was sent everything so far shows, against the local screen.
  void ExpectTheTerminalShowsTheScreen() {
    ShadowScreen shown;
    shown.Feed(terminal.output());
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        ASSERT_EQ(shown.At({column, row}), screen.At({column, row})) << column << ", " << row;
      }
    }
    EXPECT_EQ(shown.cursor(), screen.cursor());
  }

  LocalScreen screen;
  ScriptedTerminal terminal;
};

TEST_F(TerminalConsoleTest, AKeyWaitShowsTheScreenFirst) {
  TerminalConsole console(terminal, Charset::kCp437, screen);
  terminal.Keys("a");
  EXPECT_EQ(console.ReadKey(), (Key{'a', 0}));
  EXPECT_EQ(terminal.flushed_output(), terminal.output()) << "everything is sent before the wait";
  ExpectTheTerminalShowsTheScreen();
}

// Typed quickly, Esc and a letter reach the program in one read: the setup program takes them as
// the two keys they were, the letter as typed, where a terminal might make an Alt key of them.
TEST_F(TerminalConsoleTest, EscAndALetterInOneReadAreTheTwoKeys) {
  int keys[2], shown[2];
  ASSERT_EQ(::pipe(keys), 0);
  ASSERT_EQ(::pipe(shown), 0);
  {
    PosixTerminal keyboard(keys[0], shown[1]);
    TerminalConsole console(keyboard, Charset::kCp437, screen);
    ASSERT_EQ(::write(keys[1], "\x1bx\x1bPq", 5), 5);
    EXPECT_EQ(console.ReadKey(), (Key{27, 0}));
    EXPECT_EQ(console.ReadKey(), (Key{'x', 0}));
    EXPECT_EQ(console.ReadKey(), (Key{27, 0}));
    EXPECT_EQ(console.ReadKey(), (Key{'P', 0}));
    EXPECT_EQ(console.ReadKey(), (Key{'q', 0}));
  }
  for (int fd : {keys[0], keys[1], shown[0], shown[1]}) ::close(fd);
}

TEST_F(TerminalConsoleTest, OnlyChangedCellsAreSent) {
  TerminalConsole console(terminal, Charset::kCp437, screen);
  console.Show();
  size_t first_show = terminal.output().size();
  screen.GoTo({66, 18});
  screen.Write("7");
  console.Show();
  // What the second showing sends, alone on a blank terminal, draws the changed cell only.
  ShadowScreen sent;
  sent.Feed(terminal.output().substr(first_show));
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      Cell expected = column == 66 && row == 18 ? screen.At({66, 18}) : Cell{};
      ASSERT_EQ(sent.At({column, row}), expected) << column << ", " << row;
    }
  }
  ExpectTheTerminalShowsTheScreen();
}

TEST_F(TerminalConsoleTest, CodePage437IsShownAsUnicodeOnAUtf8Terminal) {
  TerminalConsole console(terminal, Charset::kUtf8, screen);
  console.Show();
  EXPECT_NE(terminal.output().find("┌───"), std::string::npos);
  EXPECT_NE(terminal.output().find("½"), std::string::npos);
  EXPECT_EQ(terminal.output().find('\xda'), std::string::npos);
}

TEST_F(TerminalConsoleTest, AClosedTerminalClosesTheKeyboard) {
  TerminalConsole console(terminal, Charset::kCp437, screen);
  terminal.HangUp();
  EXPECT_THROW(console.ReadKey(), SessionAbandoned);
}

// Ctrl-L clears the terminal and draws the whole screen again, whatever it showed meanwhile.
TEST_F(TerminalConsoleTest, CtrlLDrawsTheScreenAgainWhole) {
  TerminalConsole console(terminal, Charset::kCp437, screen);
  terminal.Keys("\x0c").Keys("a");
  EXPECT_EQ(console.ReadKey(), (Key{'a', 0})) << "Ctrl-L is not a key of the editors";
  const std::string& sent = terminal.output();
  const size_t second_clear = sent.find("\x1b[2J", sent.find("\x1b[2J") + 1);
  ASSERT_NE(second_clear, std::string::npos);
  // What follows the second clear draws the screen on a blank terminal.
  ShadowScreen redrawn;
  redrawn.Feed(sent.substr(second_clear));
  for (int row = 1; row <= 24; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(redrawn.At({column, row}), screen.At({column, row})) << column << ", " << row;
    }
  }
}

// A resized terminal is drawn again whole; one too small says why and takes no editing key until
// it is large enough again (Ctrl-C still leaves).
TEST_F(TerminalConsoleTest, AResizedTerminalIsDrawnAgain) {
  TerminalSize size{80, 25};
  FakeClock clock;
  TerminalConsole console(terminal, Charset::kCp437, screen, [&] { return size; });
  terminal.Then([&] {
            size = {60, 20};
          })
      .Pause(clock, std::chrono::seconds(1))
      .Then([&] {
        ShadowScreen shown;
        shown.Feed(terminal.output());
        EXPECT_EQ(shown.TextAt({1, 1}, 64),
                  "the terminal is 60 x 20; the setup screens need at least 80 x 24");
      })
      .Keys("b")
      .Then([&] {
        size = {100, 40};
      })
      .Pause(clock, std::chrono::seconds(1))
      .Keys("c");
  EXPECT_EQ(console.ReadKey(), (Key{'c', 0})) << "the key typed on the small terminal is dropped";
  ExpectTheTerminalShowsTheScreen();
}

// On a terminal of 24 rows nothing is ever drawn on row 25, though the local screen has one: the
// terminal would scroll.
TEST_F(TerminalConsoleTest, RowTwentyFiveIsNeverSent) {
  screen.SetBackground(pc_colour::kLightGrey);
  screen.Clear();  // row 25 in grey too
  TerminalConsole console(terminal, Charset::kCp437, screen, [] { return TerminalSize{80, 24}; });
  console.Show();
  ShadowScreen shown;
  shown.Feed(terminal.output());
  for (int column = 1; column <= 80; ++column) {
    ASSERT_EQ(shown.At({column, 25}), Cell{}) << "column " << column;
    ASSERT_EQ(shown.At({column, 24}), screen.At({column, 24})) << "column " << column;
  }
  EXPECT_EQ(terminal.output().find("\x1b[25;"), std::string::npos);
}

// A resize ends the key wait at once through the descriptor the wait watches, and only once:
// the next wait blocks again until a key comes (nothing spins).
TEST(ResizeWatchTest, ASignalEndsTheKeyWaitOnce) {
  int keys[2], shown[2];
  ASSERT_EQ(::pipe(keys), 0);
  ASSERT_EQ(::pipe(shown), 0);
  {
    ResizeWatch resizes;
    PosixTerminal keyboard(keys[0], shown[1]);
    keyboard.WatchAlso(&resizes);
    ASSERT_EQ(::raise(SIGWINCH), 0);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(keyboard.WaitKey(std::chrono::seconds(20)).kind, KeyEvent::Kind::kTimeout);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10))
        << "the resize did not end the wait";
    EXPECT_TRUE(resizes.TakeResize());
    EXPECT_FALSE(resizes.TakeResize());
    EXPECT_EQ(keyboard.WaitKey(std::chrono::milliseconds(50)).kind, KeyEvent::Kind::kTimeout);
    EXPECT_FALSE(resizes.TakeResize()) << "a wait without a signal is no resize";
    ASSERT_EQ(::write(keys[1], "k", 1), 1);
    EXPECT_EQ(keyboard.WaitKey(std::chrono::seconds(20)).key, (Key{'k', 0}));
    keyboard.WatchAlso(nullptr);
  }
  for (int fd : {keys[0], keys[1], shown[0], shown[1]}) ::close(fd);
}

// No screen paints row 25: 80 x 24 is enough.
TEST(LocalConsole, TheTerminalMustHoldTheScreens) {
  EXPECT_THAT(CheckTerminalSize(80, 25), IsOk());
  EXPECT_THAT(CheckTerminalSize(80, 24), IsOk());
  EXPECT_THAT(CheckTerminalSize(132, 50), IsOk());
  EXPECT_THAT(CheckTerminalSize(0, 0), IsOk()) << "a terminal that does not know its size";
  EXPECT_THAT(CheckTerminalSize(79, 25),
              FailsWith("the terminal is 79 x 25; the setup screens need at least 80 x 24"));
  EXPECT_THAT(CheckTerminalSize(80, 23),
              FailsWith("the terminal is 80 x 23; the setup screens need at least 80 x 24"));
}

// VANTORRA_UTF8 goes before the locale when it says yes or no.
TEST(LocalConsole, TheVariableThenTheLocale) {
  struct Case {
    std::optional<std::string_view> setting;
    const char* codeset;
    Charset chosen;
  };
  const Case cases[] = {
      {std::nullopt, "UTF-8", Charset::kUtf8}, {std::nullopt, "ANSI_X3.4-1968", Charset::kCp437},
      {"1", "ANSI_X3.4-1968", Charset::kUtf8}, {"yes", "ANSI_X3.4-1968", Charset::kUtf8},
      {"0", "UTF-8", Charset::kCp437},         {"off", "UTF-8", Charset::kCp437},
      {"", "UTF-8", Charset::kUtf8},           {"perhaps", "ANSI_X3.4-1968", Charset::kCp437},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseLocalCharset(c.setting, c.codeset), c.chosen)
        << (c.setting ? *c.setting : "(unset)") << " with " << c.codeset;
  }
}

TEST(LocalConsole, AUtf8LocaleGetsUnicode) {
  EXPECT_EQ(CharsetOfCodeset("UTF-8"), Charset::kUtf8);
  EXPECT_EQ(CharsetOfCodeset("utf8"), Charset::kUtf8);
  EXPECT_EQ(CharsetOfCodeset("ANSI_X3.4-1968"), Charset::kCp437);
  EXPECT_EQ(CharsetOfCodeset("ISO-8859-1"), Charset::kCp437);
}

TEST(LocalScreenTest, WritesRunOnIntoTheNextRowAndStopAtTheLastCell) {
  LocalScreen screen;
  screen.SetBackground(pc_colour::kBlue);
  screen.SetTextColour(pc_colour::kWhite);
  screen.GoTo({79, 1});
  screen.Write("abc");
  EXPECT_EQ(screen.TextAt({79, 1}, 2), "ab");
  EXPECT_EQ(screen.At({1, 2}), (Cell{'c', 0x1F}));
  screen.GoTo({79, 25});
  screen.Write("xyz");
  EXPECT_EQ(screen.TextAt({79, 25}, 2), "xy");
  EXPECT_EQ(screen.At({1, 1}), (Cell{' ', 0x07})) << "the screen does not scroll";
  EXPECT_EQ(screen.cursor(), (Position{80, 25}));
}

TEST(LocalScreenTest, BackspaceMovesLeftWithinTheRow) {
  LocalScreen screen;
  screen.GoTo({2, 3});
  screen.Write("\b\b");
  EXPECT_EQ(screen.cursor(), (Position{1, 3}));
  screen.Write("ab\b \b");
  EXPECT_EQ(screen.TextAt({1, 3}, 2), "a ");
  EXPECT_EQ(screen.cursor_column(), 2);
}

TEST(LocalScreenTest, ClearingBlanksInTheCurrentColoursAndHomesTheCursor) {
  LocalScreen screen;
  screen.SetBackground(pc_colour::kLightGrey);
  screen.SetTextColour(pc_colour::kMagenta);
  screen.GoTo({40, 12});
  screen.Clear();
  EXPECT_EQ(screen.At({80, 25}), (Cell{' ', 0x75}));
  EXPECT_EQ(screen.cursor(), (Position{1, 1}));
}

}  // namespace
}  // namespace vtr::testing

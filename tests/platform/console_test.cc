/*
 * Drives a Console over a scripted terminal with a mix of text, direct cell writes, clearing and
 * block moves, then checks that the screen it keeps in memory is the one its output draws. The
 * bytes it sent are replayed into a fresh ShadowScreen, so an update that reached only one side
 * shows as a difference.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_terminal.h"

namespace vtr {
namespace {

using testing::ScriptedTerminal;

// Every cell of the console's own screen, compared with what a fresh screen shows after being
// fed everything the console sent to the terminal.
void ExpectTerminalShowsShadow(const Console& console, const ScriptedTerminal& terminal) {
  ShadowScreen replay;
  replay.Feed(terminal.output());
  for (int row = 1; row <= ShadowScreen::kRows; ++row) {
    for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
      Cell expected = console.screen().At(column, row);
      Cell shown = replay.At(column, row);
      // Stops at the first cell that differs, since one misplaced write can upset many.
      ASSERT_EQ(expected, shown) << "column " << column << ", row " << row << "\nconsole:\n"
                                 << console.screen().Dump() << "\nterminal:\n"
                                 << replay.Dump();
    }
  }
  // Equal cells are not enough: with another cursor or attribute, the next text would look
  // different.
  EXPECT_EQ(replay.cursor_column(), console.cursor_column());
  EXPECT_EQ(replay.cursor_row(), console.cursor_row());
  EXPECT_EQ(replay.attribute(), console.screen().attribute());
}

TEST(ConsoleTest, SmokeDirectWrites) {
  ScriptedTerminal terminal;
  Console console(terminal, Charset::kCp437);
  console.Write("\x1b[0;1;33;44mHello\r\nWorld");
  console.PutCells(75, 3, "0123456789", 0x4F);
  console.PutCharacters(1, 1, "abc");
  console.SetCursor(10, 10);
  console.ClearToEndOfLine(0x17);
  console.MoveBlock(Rect{1, 2, 80, 23}, 1, 1);
  console.PutCells(1, 24, std::string(160, ' '), 0x70);
  console.Write("more");
  ExpectTerminalShowsShadow(console, terminal);
}

}  // namespace
}  // namespace vtr

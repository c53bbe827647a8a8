#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include "door/door.h"
#include "platform/screen/console.h"
#include "support/fake_clock.h"
#include "support/printers.h"
#include "support/scripted_random.h"
#include "support/scripted_terminal.h"

namespace vtr::testing {

// A door layer on a scripted terminal and a fake clock, for tests of single operations.
class DoorFixture : public ::testing::Test {
 protected:
  DoorFixture() : console(terminal, Charset::kCp437), door(console, clock, errors) {}

  // The screen as the caller's terminal shows what it received (the console's own picture of it
  // is console.screen(); the two must never drift apart).
  const ShadowScreen& screen() const { return terminal.screen(); }
  // The characters of a row from `at` on.
  std::string Text(Position at, int length) const { return screen().TextAt(at, length); }
  // The caller's terminal shows every cell as the console believes it does.
  void ExpectTerminalShowsTheConsole() const {
    for (int row = 1; row <= ShadowScreen::kRows; ++row) {
      for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
        ASSERT_EQ(screen().At({column, row}), console.screen().At({column, row}))
            << "column " << column << ", row " << row << "\nterminal:\n"
            << screen().Dump() << "\nconsole:\n"
            << console.screen().Dump();
      }
    }
    EXPECT_EQ(screen().cursor(), console.cursor());
  }

  ScriptedTerminal terminal;
  FakeClock clock;
  ScriptedRandom random;
  Console console;
  // What the door says on standard error.
  std::ostringstream errors;
  Door door;
};

}  // namespace vtr::testing

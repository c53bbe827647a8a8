#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include "door/door.h"
#include "platform/console.h"
#include "support/fake_clock.h"
#include "support/scripted_random.h"
#include "support/scripted_terminal.h"

namespace vtr::testing {

// A door layer on a scripted terminal and a fake clock, for tests of single operations.
class DoorFixture : public ::testing::Test {
 protected:
  DoorFixture() : console(terminal, Charset::kCp437), door(console, clock, errors) {}

  const ShadowScreen& screen() const { return console.screen(); }
  // The characters of a row from a column on.
  std::string Text(int column, int row, int length) const {
    return screen().TextAt(column, row, length);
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

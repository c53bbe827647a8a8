/*
 * Pins what SetCasinoDoorDefaults leaves in a door: the session, time and status fields, the exit
 * hook that DoorExitProcedure later runs, and the colour sequence sent to the terminal.
 */
#include "casino/door_defaults.h"

#include <gtest/gtest.h>

#include <string>

#include "door/output.h"
#include "door/startup.h"
#include "support/door_fixture.h"

namespace vtr {
namespace {

class CasinoDefaultsTest : public testing::DoorFixture {
 protected:
  const std::string& Output() {
    console.Flush();
    return terminal.output();
  }
};

TEST_F(CasinoDefaultsTest, SetsTheCasinoValuesAndLightGrey) {
  // Starts switched on, so the EXPECT_FALSE below proves that the call turned it off.
  door.status.StatusLineOn = true;
  door.session.node_text = "7";
  bool hook_ran = false;
  SetCasinoDoorDefaults(door, [&](Door&, const EndOfRun&) { hook_ran = true; });
  EXPECT_EQ(door.session.BbsName, "The Bulletin Board System");
  EXPECT_EQ(door.session.baud_text, "0 BAUD,N,8,1");
  EXPECT_EQ(door.output.AnsiMode, TerminalMode::kAnsi);
  EXPECT_EQ(door.time.MinutesLeft, 60);
  EXPECT_EQ(door.session.node_text, "7") << "the node the BBS gave stays";
  EXPECT_EQ(door.session.ProgramName, "Vantorra");
  EXPECT_FALSE(door.status.StatusLineOn);
  EXPECT_EQ(Output(), "\x1b[0;0;37;40m");
  DoorExitProcedure(door, EndOfRun{});
  EXPECT_TRUE(hook_ran);
}

TEST_F(CasinoDefaultsTest, TheCachedColourMatchesTheTerminal) {
  SetCasinoDoorDefaults(door, nullptr);
  // Drops the defaults' own sequence: colour 7 is already current, so "grey" goes out bare, and
  // the change to 15 sends one. Column 5 is the first cell after the four letters.
  terminal.ClearOutput();
  DoorWrite(door, Colour{7, 0, 0}, "grey");
  DoorWrite(door, Colour{15, 0, 0}, "white");
  EXPECT_EQ(Output(), "grey\x1b[0;1;37;40mwhite");
  EXPECT_EQ(screen().At({1, 1}).attribute, 0x07);
  EXPECT_EQ(screen().At({5, 1}).attribute, 0x0f);
}

}  // namespace
}  // namespace vtr

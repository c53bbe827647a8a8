// The idle time-out in a whole visit, as the BBS starts the door: the warning on the menu screen,
// and a caller who stays silent leaves the node as one who hangs up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "door/idle_timeout.h"
#include "support/door_run.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

// Runs the whole door against a scripted terminal and a test clock, on which Pause lets minutes of
// silence pass. The idle limit comes from VANTORRA_IDLE_MINUTES, which a test puts into the
// environment before RunDoor or leaves unset to get the default.
class IdleVisitTest : public DoorRunFixture {
 protected:
  void SetUp() override {
    setup.BirthdayGift = {15, 25, 100};
    InstallBoard();
    clock.Set(2026, 12, 24, 20, 0, 30);  // MARY LOU's birthday
  }

  std::string Log() const {
    std::vector<uint8_t> bytes = FileBytes("PROG_ERR.LOG");
    return {bytes.begin(), bytes.end()};
  }
};

// With a limit of 2 minutes, 60 s of silence bring the warning and 120 s end the visit, for which
// RunDoor returns 1 instead of 0.
TEST_F(IdleVisitTest, ASilentCallerIsWarnedThenLeavesAsAHangUpWithTheRecordsWritten) {
  environment["VANTORRA_IDLE_MINUTES"] = "2";
  terminal.Keys("MARY LOU\r")
      .Then([&] { EXPECT_EQ(Text(18, 24, 24), "Waiting For Your Command"); })
      .Pause(clock, 60s)
      .Then([&] {
        EXPECT_EQ(Text(18, 24, int(kIdleWarning.size())), kIdleWarning);
        EXPECT_EQ(screen().At(18, 24).attribute, 0x1E);
      })
      .Pause(clock, 60s);
  EXPECT_EQ(RunDoor(), 1);
  ASSERT_EQ(ReadGamblers().size(), 1u);
  EXPECT_EQ(ReadGamblers()[0].Account, (ByColour<uint16_t>{15, 25, 100}))
      << "the birthday gift of the visit is kept";
  EXPECT_EQ(ReadGamblers()[0].BirthdayGiftGiven, 1);
  EXPECT_NE(Log().find("Program Termination\r\nNode : 1\r\nCaller Idle Too Long\r\n"),
            std::string::npos)
      << Log();
  EXPECT_EQ(errors.str(), "");
}

// The silences add up to 220 s, more than the limit of 120 s, but neither alone reaches it: the 8
// between them starts the count again.
TEST_F(IdleVisitTest, AKeyOnTheMenuKeepsTheCallerIn) {
  environment["VANTORRA_IDLE_MINUTES"] = "2";
  terminal.Keys("MARY LOU\r").Pause(clock, 110s).Keys("8").Pause(clock, 110s).Keys("\x1b");
  EXPECT_EQ(RunDoor(), 0);
  EXPECT_FALSE(FileExists("PROG_ERR.LOG"));
}

// 299 s is still inside the default of 5 * 60 = 300 s, while 300 s is already too long.
TEST_F(IdleVisitTest, WithoutTheVariableACallerHasFiveMinutes) {
  terminal.Keys("MARY LOU\r").Pause(clock, 299s).Keys("\x1b");
  EXPECT_EQ(RunDoor(), 0);
  terminal.Keys("MARY LOU\r").Pause(clock, 300s);
  EXPECT_EQ(RunDoor(), 1);
  EXPECT_THAT(Log(), HasSubstr("Caller Idle Too Long"));
}

TEST_F(IdleVisitTest, ABadValueIsReportedAndFiveMinutesAreUsed) {
  environment["VANTORRA_IDLE_MINUTES"] = "ten";
  terminal.Keys("MARY LOU\r").Pause(clock, 300s);
  EXPECT_EQ(RunDoor(), 1);
  EXPECT_EQ(errors.str(),
            "vantorra: VANTORRA_IDLE_MINUTES=\"ten\" is not a whole number of minutes from 0 to "
            "1440; 5 minutes are used\n");
}

// 0 is a valid value, so nothing is reported, and even ten times the default silence leaves the
// visit to end by Esc.
TEST_F(IdleVisitTest, ZeroSwitchesTheTimeOutOff) {
  environment["VANTORRA_IDLE_MINUTES"] = "0";
  terminal.Keys("MARY LOU\r").Pause(clock, 50min).Keys("\x1b");
  EXPECT_EQ(RunDoor(), 0);
  EXPECT_EQ(errors.str(), "");
}

}  // namespace
}  // namespace vtr::testing

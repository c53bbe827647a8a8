#include "casino/driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "casino/leaving.h"
#include "door/idle_timeout.h"
#include "door/input.h"
#include "platform/process/errors.h"
#include "platform/terminal/keys.h"
#include "support/door_run.h"
#include "table/bets.h"
#include "table/table_loop.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;

class VisitEndingTest : public DoorRunFixture {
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

TEST_F(VisitEndingTest, StartedWithoutAnArgumentTheVisitRunsOnNodeZero) {
  terminal.Keys("SYSOP\r").Then([&] { EXPECT_EQ(Text({70, 25}, 8), "Node : 0"); }).Keys("\x1b");
  EXPECT_EQ(RunDoor({"vantorra"}), 0);
}

// VANTORRA_UTF8 with a value that chooses nothing is said on standard error; one that chooses, or
// an empty one, is not.
TEST_F(VisitEndingTest, AnUnknownCharacterSetSettingIsSaidOnStandardError) {
  const struct {
    const char* value;
    bool said;
  } cases[] = {{"maybe", true}, {"2", true}, {"on", false}, {" 0 ", false}, {"", false}};
  for (const auto& c : cases) {
    errors.str("");
    environment["VANTORRA_UTF8"] = c.value;
    terminal.Keys("SYSOP\r\x1b");
    EXPECT_EQ(RunDoor(), 0) << c.value;
    const std::string line = std::string("vantorra: VANTORRA_UTF8=\"") + c.value +
                             "\" is none of 1, on, yes, true (UTF-8) or 0, off, no, false (code "
                             "page 437): ignored\n";
    EXPECT_EQ(errors.str().find(line) != std::string::npos, c.said)
        << c.value << ": " << errors.str();
    if (!c.said) {
      EXPECT_EQ(errors.str().find("VANTORRA_UTF8"), std::string::npos) << errors.str();
    }
  }
}

TEST_F(VisitEndingTest, ANodeArgumentIsReadUpToItsFirstNonDigit) {
  terminal.Keys("SYSOP\r").Then([&] { EXPECT_EQ(Text({70, 25}, 8), "Node : 3"); }).Keys("\x1b");
  EXPECT_EQ(RunDoor({"vantorra", "3X"}), 0);
}

// The casino's 60 minutes are counted down by the visit's first time check, at the name prompt:
// the start-up before it checks no time, so its own first minute is not the one counted.
TEST_F(VisitEndingTest, AFreshVisitHasFiftyNineMinutesAfterTheFirstCheck) {
  terminal.Keys("SYSOP\r")
      .Extended(scan_code::kF1)
      .Then([&] {
        EXPECT_NE(Text({1, 24}, 80).find("59 Min   Left"), std::string::npos) << screen().Dump();
      })
      .Keys("\x1b");
  EXPECT_EQ(RunDoor(), 0);
}

// The SysOp's keys at the name prompt draw the status line without moving the prompt: the
// caller's terminal never scrolls.
TEST_F(VisitEndingTest, TheStatusLineAtTheNamePromptLeavesThePromptInPlace) {
  terminal.Extended(scan_code::kAltD)
      .Extended(scan_code::kF1)
      .Then([&] {
        EXPECT_EQ(Text({1, 3}, 25), "Please Enter Your Name : ") << screen().Dump();
        EXPECT_EQ(Text({2, 25}, 6), "Flags:");
        ExpectTerminalShowsTheConsole();
      })
      .Keys("SYSOP\r")
      .Then([&] {
        EXPECT_NE(Text({1, 1}, 80).find("Vantorra v1.00"), std::string::npos) << screen().Dump();
        ExpectTerminalShowsTheConsole();
      })
      .Keys("\x1b");
  EXPECT_EQ(RunDoor(), 0);
}

// The time limit ends the visit: it is committed as leaving commits it (the birthday gift kept,
// the visit's line in today's list), only without drawing the conversion or waiting for it.
TEST_F(VisitEndingTest, TheTimeLimitCommitsTheVisitWithoutDrawingOrWaiting) {
  environment["VANTORRA_IDLE_MINUTES"] = "0";  // only the time limit ends the visit
  terminal.Keys("MARY LOU\r").Pause(clock, 61min);
  EXPECT_EQ(RunDoor(), 2);
  ASSERT_EQ(ReadGamblers().size(), 1u);
  GamblerRecord gambler = ReadGamblers()[0];
  EXPECT_EQ(gambler.Account, (ByColour<uint16_t>{15, 25, 100}));
  EXPECT_EQ(gambler.BirthdayGiftGiven, 1);
  EXPECT_EQ(ReadUsers()[2].TimeLeft, 60);
  ASSERT_EQ(ReadToday().size(), 1u);
  EXPECT_EQ(ReadToday()[0].Name, "MARY LOU");
  EXPECT_NE(Log().find("Program Termination\r\nNode : 1\r\nTime Limit Exceeded\r\n"),
            std::string::npos)
      << Log();
  EXPECT_NE(screen().Dump().find("Sorry You Have Exceeded Your Time Limit"), std::string::npos);
  EXPECT_EQ(Output().find("Please Wait Converting Chips"), std::string::npos)
      << "the chips are converted without a word on the way out";
}

// Losses of the visit stay lost, and the chips in hand go back to the credits: running out of
// time neither undoes a losing visit nor takes what the caller owns.
TEST_F(VisitEndingTest, TheTimeLimitKeepsLossesAndReturnsTheChipsInHand) {
  LogIn("SYSOP");
  visit.gambler.WinningsToday[kRed][kBlackJack] = -300;
  visit.gambler.PlaysToday[kBlackJack] = 4;
  visit.gambler.Account[kRed] = 20;
  visit.user.TimeLeft = 90;         // after a deposit of 30 minutes
  visit.ChipsInHand = {505, 0, 0};  // 50 minutes at rate 10; the last 5 chips buy nothing
  terminal.Pause(clock, 61min);
  EXPECT_EQ(ExitCodeOf([&] { PlayAndLeave(visit); }), 2);
  GamblerRecord gambler = ReadGamblers()[0];
  EXPECT_EQ(gambler.WinningsToday[kRed][kBlackJack], -300);
  EXPECT_EQ(gambler.PlaysToday[kBlackJack], 4);
  EXPECT_EQ(gambler.Account[kRed], 20);
  EXPECT_EQ(ReadUsers()[0].TimeLeft, 140);
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{0, 0, 0}));
  EXPECT_EQ(ReadToday().size(), 1u);
}

// Every way the session can end from outside, in the menu: the visit committed as it stood, exit
// code 1, and a line of its own in PROG_ERR.LOG.
struct SessionEndCase {
  const char* name;
  HangUpCause cause;
  const char* log_line;
};

void PrintTo(const SessionEndCase& c, std::ostream* out) { *out << c.name; }

class SessionEndTest : public VisitEndingTest,
                       public ::testing::WithParamInterface<SessionEndCase> {};

TEST_P(SessionEndTest, TheVisitIsCommittedAndTheEndLogged) {
  terminal.Keys("MARY LOU\r")
      .Then([&] {
        EXPECT_EQ(Text({18, 24}, 24), "Waiting For Your Command");
      })
      .EndSession(GetParam().cause);
  EXPECT_EQ(RunDoor(), 1);
  ASSERT_EQ(ReadGamblers().size(), 1u);
  EXPECT_EQ(ReadGamblers()[0].Account, (ByColour<uint16_t>{15, 25, 100}));
  ASSERT_EQ(ReadToday().size(), 1u);
  EXPECT_EQ(ReadToday()[0].Name, "MARY LOU");
  EXPECT_NE(
      Log().find(std::string("Program Termination\r\nNode : 1\r\n") + GetParam().log_line + "\r\n"),
      std::string::npos)
      << Log();
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SessionEndTest,
    ::testing::Values(SessionEndCase{"HangUp", HangUpCause::kInputClosed, "Caller Hung Up"},
                      SessionEndCase{"Sigterm", HangUpCause::kTerminated, "Terminated By SIGTERM"},
                      SessionEndCase{"Sigint", HangUpCause::kInterrupted, "Interrupted By SIGINT"}),
    [](const auto& info) { return std::string(info.param.name); });

// A hang-up during the greeting cuts its first pause short: nothing more of the greeting happens,
// and the visit is committed at once. The birthday gift was decided by the login's write, before
// the greeting tells of it.
TEST_F(VisitEndingTest, AHangUpDuringTheGreetingEndsItAtOnce) {
  terminal.Keys("MARY LOU\r").HangUp();
  EXPECT_EQ(RunDoor(), 1);
  EXPECT_EQ(clock.slept(), 1000ms) << "the banner's second only";
  ASSERT_EQ(ReadGamblers().size(), 1u);
  EXPECT_EQ(ReadGamblers()[0].Account, (ByColour<uint16_t>{15, 25, 100}));
  ASSERT_EQ(ReadToday().size(), 1u);
}

// The gambler has left the menu and the chips are being converted when the line drops: the
// visit's line is in today's list once, and both records are written.
TEST_F(VisitEndingTest, AHangUpWhileTheChipsAreConvertedListsTheVisitOnce) {
  terminal.Keys("MARY LOU\r\x1b").HangUp();
  EXPECT_EQ(RunDoor(), 1);
  EXPECT_NE(Output().find("Please Wait Converting Chips"), std::string::npos);
  EXPECT_EQ(ReadToday().size(), 1u);
  EXPECT_EQ(ReadGamblers()[0].Account, (ByColour<uint16_t>{15, 25, 100}));
}

// The caller is gone before the name prompt (here already during the start-up's banner): nothing
// is written but the report.
TEST_F(VisitEndingTest, AHangUpAtTheNamePromptWritesNothing) {
  terminal.HangUp();
  EXPECT_EQ(RunDoor(), 1);
  EXPECT_TRUE(ReadGamblers().empty());
  EXPECT_TRUE(ReadToday().empty());
  EXPECT_NE(Log().find("Program Termination\r\nNode : 1\r\nCaller Hung Up\r\n"), std::string::npos)
      << Log();
}

// The caller hangs up with a stake on the table: the stake is lost as a played turn's would be
// (the day's tally keeps it), the rest of the chips go back to the credits.
TEST_F(VisitEndingTest, AStakeOnTheTableIsLostWhenTheVisitEndsInTheTurn) {
  LogIn("SYSOP");
  visit.ChipsInHand = {300, 0, 0};
  TableGame game;
  game.game = kBlackJack;
  game.play_key = 'D';
  game.draw_board = [](Table&) {};
  game.show_prompt = [](Table&) {};
  game.play_turn = [](Table& t) {
    EnterColourBet(t, kRed, {25, 17}, 1, kBlackJack);
    DoorReadKey(t.door);  // the turn waits for the caller's next move
  };
  terminal.Keys("D100\r").HangUp();
  EXPECT_THROW(RunTableGame(visit, game), CallerHungUp);
  CommitVisit(visit);
  EXPECT_EQ(ReadUsers()[0].TimeLeft, 120 + 20) << "200 chips in hand at rate 10";
  EXPECT_EQ(ReadGamblers()[0].WinningsToday[kRed][kBlackJack], -100);
  EXPECT_EQ(ReadGamblers()[0].PlaysToday[kBlackJack], 1);
}

TEST_F(VisitEndingTest, ANormalVisitLeavesNoLogAndAddsItsLineToTodaysList) {
  terminal.Keys("MARY LOU\r").Pause(clock, 90s).Keys("\x1b");
  EXPECT_EQ(RunDoor(), 0);
  EXPECT_FALSE(FileExists("PROG_ERR.LOG"));
  ASSERT_EQ(ReadToday().size(), 1u);
  TodayRecord line = ReadToday()[0];
  EXPECT_EQ(line.Name, "MARY LOU");
  EXPECT_EQ(line.InHour, 20);
  EXPECT_EQ(line.InMinute, 0);
  EXPECT_EQ(line.OutHour, 20);
  EXPECT_GE(line.OutMinute, 1);
  EXPECT_EQ(ReadGamblers()[0].Account, (ByColour<uint16_t>{15, 25, 100}));
}

// --- The idle time-out -----------------------------------------------------------------------

TEST_F(VisitEndingTest, ASilentCallerIsWarnedThenLeavesAsAHangUpWithTheRecordsWritten) {
  environment["VANTORRA_IDLE_MINUTES"] = "2";
  terminal.Keys("MARY LOU\r")
      .Then([&] {
        EXPECT_EQ(Text({18, 24}, 24), "Waiting For Your Command");
      })
      .Pause(clock, 60s)
      .Then([&] {
        EXPECT_EQ(Text({18, 24}, int(kIdleWarning.size())), kIdleWarning);
        EXPECT_EQ(screen().At({18, 24}).attribute, 0x1E);
      })
      .Pause(clock, 60s);
  EXPECT_EQ(RunDoor(), 1);
  ASSERT_EQ(ReadGamblers().size(), 1u);
  EXPECT_EQ(ReadGamblers()[0].Account, (ByColour<uint16_t>{15, 25, 100}))
      << "the birthday gift of the visit is kept";
  EXPECT_EQ(ReadGamblers()[0].BirthdayGiftGiven, 1);
  EXPECT_EQ(ReadToday().size(), 1u) << "the visit is committed as a hang-up commits it";
  EXPECT_NE(Log().find("Program Termination\r\nNode : 1\r\nCaller Idle Too Long\r\n"),
            std::string::npos)
      << Log();
  EXPECT_EQ(errors.str(), "");
}

TEST_F(VisitEndingTest, AKeyOnTheMenuKeepsTheCallerIn) {
  environment["VANTORRA_IDLE_MINUTES"] = "2";
  terminal.Keys("MARY LOU\r").Pause(clock, 110s).Keys("8").Pause(clock, 110s).Keys("\x1b");
  EXPECT_EQ(RunDoor(), 0);
  EXPECT_FALSE(FileExists("PROG_ERR.LOG"));
}

TEST_F(VisitEndingTest, WithoutTheVariableACallerHasFiveMinutes) {
  terminal.Keys("MARY LOU\r").Pause(clock, 299s).Keys("\x1b");
  EXPECT_EQ(RunDoor(), 0);
  terminal.Keys("MARY LOU\r").Pause(clock, 300s);
  EXPECT_EQ(RunDoor(), 1);
  EXPECT_NE(Log().find("Caller Idle Too Long"), std::string::npos) << Log();
}

TEST_F(VisitEndingTest, ABadValueIsReportedAndFiveMinutesAreUsed) {
  environment["VANTORRA_IDLE_MINUTES"] = "ten";
  terminal.Keys("MARY LOU\r").Pause(clock, 300s);
  EXPECT_EQ(RunDoor(), 1);
  EXPECT_EQ(errors.str(),
            "vantorra: VANTORRA_IDLE_MINUTES=\"ten\" is not a whole number of minutes from 0 to "
            "1440; 5 minutes are used\n");
}

TEST_F(VisitEndingTest, ZeroSwitchesTheTimeOutOff) {
  environment["VANTORRA_IDLE_MINUTES"] = "0";
  terminal.Keys("MARY LOU\r").Pause(clock, 50min).Keys("\x1b");
  EXPECT_EQ(RunDoor(), 0);
  EXPECT_EQ(errors.str(), "");
}

}  // namespace
}  // namespace vtr::testing

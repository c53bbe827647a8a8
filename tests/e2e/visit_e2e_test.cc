// The real programs under a pseudo-terminal, in a temporary installation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/bbs_records.h"
#include "common/records.h"
#include "platform/screen/shadow_screen.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;

const std::string kDoor = std::string(VANTORRA_BIN_DIR) + "/vantorra";
const std::string kInit = std::string(VANTORRA_BIN_DIR) + "/vantorra-init";

struct Today {
  int month;
  int day;
  int minute_of_day;
};

// Month and day count from 1: tm_mon runs from 0, so 1 is added to it. The time is kept as minutes
// since midnight, so 13:05 becomes 785 and two times on one day compare as plain numbers.
Today LocalToday() {
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return {local.tm_mon + 1, local.tm_mday, local.tm_hour * 60 + local.tm_min};
}

class VisitEndToEnd : public ::testing::Test {
 protected:
  // The door is not started here, so a test can still remove or add a file before its own
  // StartDoor call. SYSOP must stay the first user: the loan test decodes the first record of
  // USERS.DAT as his.
  void SetUp() override {
    auto setup = Encode(TestSetup());
    WriteFileBytes(dir / "SETUP.VTR", {setup.begin(), setup.end()});
    users = {TestUser("SYSOP", 120, 500, 0, 255), TestUser("MARY LOU", 100, 80, 40, 30)};
    WriteFileBytes(dir / "USERS.DAT", RecordBytes(users));
    WriteFileBytes(dir / "RENEGADE.DAT",
                   RecordBytes(std::vector<BbsConfigRecord>{TestConfig(1000)}));
  }

  // The argument is the node number: the loan test passes 3 and looks for it in the status bar.
  PtySession StartDoor(const std::vector<std::string>& args = {"1"}) {
    return PtySession::Start(kDoor, args, dir.path());
  }

  // Logs in with the typed name and waits for the menu's command prompt.
  void LogIn(PtySession& door, const std::string& name) {
    // A failed ASSERT returns from this helper, not from the test that called it, so the test goes
    // on and its later checks fail too. The first failure printed is the one to read.
    ASSERT_TRUE(door.WaitForOutput("Please Enter Your Name : ", 10s)) << door.output();
    ASSERT_TRUE(door.Send(name + "\r"));
    ASSERT_TRUE(door.WaitForOutput("Waiting For Your Command", 15s)) << door.output();
  }

  TempDir dir;
  // Kept after SetUp so that tests can compare USERS.DAT with what was first written.
  std::vector<BbsUserRecord> users;
};

// The SysOp's status line fills rows 24 and 25 to their last cell. What the program sent, shown as
// a caller's ANSI terminal shows it (it scrolls as soon as its last cell is written), keeps the
// name prompt, and later the title bar and the menu bar, in their rows.
TEST_F(VisitEndToEnd, TheStatusLineNeverScrollsTheCallersScreen) {
  PtySession door = StartDoor();
  ASSERT_TRUE(door.WaitForOutput("Please Enter Your Name : ", 10s)) << door.output();
  ASSERT_TRUE(door.Send("\x1bOP"));  // F1
  ASSERT_TRUE(door.WaitForOutput("[Snoop ON]", 10s)) << door.output();
  // Alt-D draws the same status line again: the cells do not change, so nothing need be sent.
  ASSERT_TRUE(
      door.Send("\x1b"
                "d"));
  ASSERT_TRUE(door.Send("SYSOP\r"));
  ASSERT_TRUE(door.WaitForOutput("Waiting For Your Command", 15s)) << door.output();
  ASSERT_TRUE(door.Send("\x1bOQ"));  // F2, then F1 again
  ASSERT_TRUE(door.Send("\x1bOP"));
  ASSERT_TRUE(door.WaitForOutput("[Snoop ON]", 10s)) << door.output();
  ASSERT_TRUE(door.WaitForOutput("\x1b[2;1H", 10s)) << "the cursor back on the menu bar";

  // Everything sent since the start is replayed at once. A single scroll would lift the title bar
  // off row 1 and the menu bar off row 2, and the row checks below would fail.
  ShadowScreen caller(WrapStyle::kAnsiDriver);
  caller.Feed(door.output());
  EXPECT_NE(caller.RowText(1).find("Vantorra v1.00"), std::string::npos) << caller.Dump();
  EXPECT_NE(caller.RowText(2).find("Games"), std::string::npos) << caller.Dump();
  // Shows that the status line really reached row 25; without it the row checks could pass because
  // nothing was drawn there.
  EXPECT_EQ(caller.TextAt({2, 25}, 6), "Flags:") << caller.Dump();

  ASSERT_TRUE(door.Send("\x1b"));
  EXPECT_TRUE(door.WaitForOutput("Returning to", 10s)) << door.output();
  EXPECT_EQ(door.Wait(10s), 0);
}

TEST_F(VisitEndToEnd, LogInAndLeaveWritesTheExpectedRecords) {
  std::vector<uint8_t> users_before = ReadFileBytes(dir / "USERS.DAT");
  // Read before the door starts, and again after it has ended, so the login and leaving times must
  // lie between the two readings.
  Today started = LocalToday();
  PtySession door = StartDoor();
  // Typed in lower case on purpose: the stored name is MARY LOU, so the search must ignore case.
  LogIn(door, "mary lou");
  ASSERT_TRUE(door.Send("\x1b"));
  EXPECT_TRUE(door.WaitForOutput("Returning to \x1b[0;0;37;40mThe Bulletin Board System", 10s))
      << door.output();
  EXPECT_EQ(door.Wait(10s), 0);

  Today today = LocalToday();
  // Fields not set here keep their defaults. The whole file is compared, so this proves both that
  // one record was written and that nothing else in it was filled in.
  GamblerRecord expected;
  expected.Name = "MARY LOU";
  expected.LastMonth = uint16_t(today.month);
  expected.LastDay = uint16_t(today.day);
  auto expected_bytes = Encode(expected);
  EXPECT_EQ(ReadFileBytes(dir / "GAMBLERS.VTR"),
            std::vector<uint8_t>(expected_bytes.begin(), expected_bytes.end()));
  EXPECT_EQ(ReadFileBytes(dir / "USERS.DAT"), users_before) << "no chips, no change";

  std::vector<uint8_t> today_bytes = ReadFileBytes(dir / "TGAMBLER.VTR");
  // Must be an ASSERT: the span below takes exactly kSize bytes from the vector, and a shorter
  // file would be read past its end.
  ASSERT_EQ(today_bytes.size(), TodayRecord::kSize);
  TodayRecord visit = DecodeTodayRecord(
      std::span<const uint8_t, TodayRecord::kSize>(today_bytes.data(), TodayRecord::kSize));
  EXPECT_EQ(visit.Name, "MARY LOU");
  int in = visit.InHour * 60 + visit.InMinute;
  int out = visit.OutHour * 60 + visit.OutMinute;
  // A visit from 23:59 to 00:01 gives 1439 and then 1, so the order of the times says nothing and
  // the checks are skipped.
  if (today.minute_of_day >= started.minute_of_day) {  // not across midnight
    EXPECT_GE(in, started.minute_of_day);
    EXPECT_GE(out, in);
    EXPECT_LE(out, today.minute_of_day);
  }
  // The times cannot be known beforehand, so they are copied from the decoded record; comparing
  // the bytes then tests the rest of the record.
  TodayRecord expected_line;
  expected_line.Name = "MARY LOU";
  expected_line.InHour = visit.InHour;
  expected_line.InMinute = visit.InMinute;
  expected_line.OutHour = visit.OutHour;
  expected_line.OutMinute = visit.OutMinute;
  auto line_bytes = Encode(expected_line);
  EXPECT_EQ(today_bytes, std::vector<uint8_t>(line_bytes.begin(), line_bytes.end()))
      << "nothing but the name and the two times";
  EXPECT_FALSE(std::filesystem::exists(dir / "PROG_ERR.LOG"));
  std::vector<uint8_t> visits = ReadFileBytes(dir / "VISITS.LOG");
  // MatchesRegex must match the whole text, so a second line in the log would fail as well.
  EXPECT_THAT(std::string(visits.begin(), visits.end()),
              ::testing::MatchesRegex("[-0-9]{10} [:0-9]{8} node [0-9]+ \"MARY LOU\" left; [0-9]+ "
                                      "min; to the board: minutes 0, file points 0, kilobytes 0; "
                                      "chips won: red 0, blue 0, green 0\n"));
}

TEST_F(VisitEndToEnd, AnUnknownNameEndsTheVisitWithoutChangingAnything) {
  PtySession door = StartDoor();
  ASSERT_TRUE(door.WaitForOutput("Please Enter Your Name : ", 10s));
  ASSERT_TRUE(door.Send("NOBODY\r"));
  EXPECT_TRUE(door.WaitForOutput("Name Not Found In RENEGADE.DAT", 10s)) << door.output();
  // Local play: the refusal stays on the screen until a key.
  EXPECT_TRUE(door.WaitForOutput("Press A Key To Leave", 10s)) << door.output();
  ASSERT_TRUE(door.Send(" "));
  EXPECT_TRUE(door.WaitForOutput("Returning to \x1b[0;0;37;40mThe Bulletin Board System", 10s))
      << door.output();
  // A refused name is a normal end with exit status 0, unlike the run-time error of the missing
  // setup file.
  EXPECT_EQ(door.Wait(10s), 0);
  EXPECT_EQ(ReadFileBytes(dir / "GAMBLERS.VTR").size(), 0u);
  EXPECT_EQ(ReadFileBytes(dir / "USERS.DAT"), RecordBytes(users));
}

TEST_F(VisitEndToEnd, AMissingSetupFileIsReportedAsRunTimeError2) {
  std::filesystem::remove(dir / "SETUP.VTR");
  PtySession door = StartDoor();
  EXPECT_TRUE(door.WaitForOutput("File not found", 10s)) << door.output();
  // The exit status is the run-time error number, the same 2 that the log gives as Exitcode.
  EXPECT_EQ(door.Wait(10s), 2);
  std::vector<uint8_t> log = ReadFileBytes(dir / "PROG_ERR.LOG");
  std::string text(log.begin(), log.end());
  EXPECT_NE(text.find("Run-time error occurred\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Exitcode = 2\r\n"), std::string::npos);
  EXPECT_NE(text.find("DOS ERROR      :File not found\r\n"), std::string::npos);
  // The check stops after the label, so the address itself may be anything.
  EXPECT_NE(text.find("Address of error:\r\n  Segment: "), std::string::npos);
  EXPECT_NE(text.find("\r\nFile : " + (dir / "SETUP.VTR").string() + "\r\n"), std::string::npos)
      << text;
}

TEST_F(VisitEndToEnd, ALoanIsRepaidFromTheTimeLeftAtTheNextLogin) {
  // A loan of 30 in the first colour, Red, against the 120 minutes SetUp gives SYSOP: the login
  // must leave 120 - 30 = 90 minutes and no Red loan.
  GamblerRecord sysop;
  sysop.Name = "SYSOP";
  sysop.Loan = {30, 0, 0};
  sysop.LastMonth = 1;
  sysop.LastDay = 1;
  WriteFileBytes(dir / "GAMBLERS.VTR", RecordBytes(std::vector<GamblerRecord>{sysop}));
  PtySession door = StartDoor({"3"});
  LogIn(door, "SYSOP");
  // Colour codes stand between the label and the number, so they are part of the text searched
  // for.
  EXPECT_NE(door.output().find("Node : \x1b[0;0;34;40m\x1b[0;1;33;41m3"), std::string::npos)
      << "the status bar shows node 3";
  ASSERT_TRUE(door.Send("\x1b"));
  EXPECT_EQ(door.Wait(10s), 0);

  std::vector<uint8_t> user_bytes = ReadFileBytes(dir / "USERS.DAT");
  // Both users must still be there. The size also guards the span below and the std::equal call,
  // which does not check the length of its second range.
  ASSERT_EQ(user_bytes.size(), 2 * BbsUserRecord::kSize);
  BbsUserRecord after = DecodeBbsUserRecord(
      std::span<const uint8_t, BbsUserRecord::kSize>(user_bytes.data(), BbsUserRecord::kSize));
  EXPECT_EQ(after.TimeLeft, 90);
  // Starts from the record as first written and changes TimeLeft alone, so a change to another
  // field shows up as a difference.
  BbsUserRecord expected = users[0];
  expected.TimeLeft = 90;
  auto expected_bytes = Encode(expected);
  EXPECT_TRUE(std::equal(expected_bytes.begin(), expected_bytes.end(), user_bytes.begin()))
      << "every other byte of the user record is unchanged";
  std::vector<uint8_t> gambler_bytes = ReadFileBytes(dir / "GAMBLERS.VTR");
  // Still one record: the gambler was updated in place, not added a second time.
  ASSERT_EQ(gambler_bytes.size(), GamblerRecord::kSize);
  GamblerRecord gambler = DecodeGamblerRecord(
      std::span<const uint8_t, GamblerRecord::kSize>(gambler_bytes.data(), GamblerRecord::kSize));
  EXPECT_EQ(gambler.Loan[kRed], 0);
}

TEST_F(VisitEndToEnd, TheInitToolRefusesToOverwriteASetup) {
  // SetUp has already written SETUP.VTR in this directory, so the tool must end with a failure
  // status.
  PtySession init = PtySession::Start(kInit, {dir.path().string()}, dir.path());
  EXPECT_NE(init.Wait(10s), 0);
  // The test does not create the directory \"fresh\", so the tool has to make it before writing
  // the setup there.
  PtySession demo = PtySession::Start(kInit, {"--demo", (dir / "fresh").string()}, dir.path());
  EXPECT_EQ(demo.Wait(10s), 0);
  EXPECT_EQ(ReadFileBytes(dir / "fresh" / "SETUP.VTR").size(), SetupRecord::kSize);
}

}  // namespace
}  // namespace vtr::testing

// Whole visits on a board whose users the door keeps itself: the caller comes from the drop file,
// the time limit from the board, and Synchronet gets the visit's changes back in MODUSER.DAT.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/own_users.h"
#include "support/door_run.h"
#include "support/drop_files.h"
#include "support/memory_file_system.h"

namespace vtr::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace std::chrono_literals;

constexpr int16_t kNewUserFilePoints = 25;
constexpr int16_t kDailyKbLimit = 1000;
constexpr uint32_t kToday = 19940314;  // the fake clock's day
const std::vector<std::string> kNode3 = {"vantorra", "3", "NODE3/DOOR32.SYS"};
// Synchronet's command line with the balances it fills in: a minute bank of 100 and 500
// kilobytes of credits (and 100 bytes over).
constexpr int64_t kMinuteBank = 100;
constexpr int64_t kCredits = 500 * 1024 + 100;
const std::vector<std::string> kNode3WithBalances = {
    "vantorra",        "--minute-bank",          std::to_string(kMinuteBank),
    "--credits",       std::to_string(kCredits), "3",
    "NODE3/DOOR32.SYS"};

DropFileCaller Synchronet(std::string minutes = "45") {
  return {.first_name = "Mary Louise",
          .last_name = "Smith",
          .handle = "Mary Lou",
          .security_level = "50",
          .minutes_left = std::move(minutes),
          .software = "Synchronet 3.20a"};
}

class OwnUsersVisitTest : public DoorRunFixture {
 protected:
  explicit OwnUsersVisitTest(Storage storage = Storage::kDisk) : DoorRunFixture(storage) {
    environment["VANTORRA_IDLE_MINUTES"] = "0";
    setup.BbsUserPath = "VTRUSERS.DAT";
    setup.BbsConfigPath = "VTRCONFG.DAT";
    WriteSetup();
    BbsConfigRecord config = TestConfig(kDailyKbLimit);
    WriteOwnUsersConfig(config, {"VTRUSERS.DAT", kNewUserFilePoints});
    dir.WriteBytes(dir / "VTRCONFG.DAT", RecordBytes(std::vector<BbsConfigRecord>{config}));
    WriteOwnUsers({});
    std::filesystem::create_directories(dir.path() / "NODE3");
  }

  void WriteOwnUsers(const std::vector<BbsUserRecord>& users) {
    dir.WriteBytes(dir / "VTRUSERS.DAT", RecordBytes(users));
  }
  std::vector<BbsUserRecord> OwnUsers() const { return BbsUserRecords(FileBytes("VTRUSERS.DAT")); }
  void WriteText(const std::string& name, const std::string& text) {
    dir.WriteBytes(dir / name, {text.begin(), text.end()});
  }
  std::string TextOf(const std::string& name) const {
    std::vector<uint8_t> bytes = FileBytes(name);
    return {bytes.begin(), bytes.end()};
  }
  // A visit of the Synchronet caller on node 3: `keys` from the menu on.
  int Visit(const std::string& keys, const DropFileCaller& caller = Synchronet(),
            const std::vector<std::string>& command_line = kNode3WithBalances) {
    WriteText("NODE3/DOOR32.SYS", Door32SysText(caller, "\r\n"));
    terminal.Keys(keys);
    return RunDoor(command_line);
  }
  // MODUSER.DAT's nine lines: the credit adjustment, seven blank lines, the minutes.
  static std::string HandBack(long bytes, int minutes) {
    return std::to_string(bytes) + "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n" + std::to_string(minutes) +
           "\r\n";
  }
};

// The caller is the drop file's: the menu comes up at once, and the door adds the caller with the
// handle, the drop file's level and minutes, the configured file points and no downloads.
TEST_F(OwnUsersVisitTest, AFirstVisitAddsTheCallerWithoutAskingTheName) {
  EXPECT_EQ(Visit("\x1b"), 0);
  EXPECT_THAT(Output(), Not(HasSubstr("Please Enter Your Name")));
  EXPECT_THAT(Output(), HasSubstr("Waiting For Your Command"));
  ASSERT_EQ(OwnUsers().size(), 1u);
  const BbsUserRecord user = OwnUsers()[0];
  EXPECT_EQ(user.Name, "MARY LOU");
  EXPECT_EQ(user.SecurityLevel, 50);
  EXPECT_EQ(user.TimeLeft, 45);
  EXPECT_EQ(user.FilePoints, kNewUserFilePoints);
  EXPECT_EQ(user.DownloadedKbToday, 0);
  EXPECT_EQ(OwnUserDay(user), kToday);
  ASSERT_EQ(ReadGamblers().size(), 1u);
  EXPECT_EQ(ReadGamblers()[0].Name, "MARY LOU");
  EXPECT_EQ(errors.str(), "");
}

// A later visit finds the same record: the file points it kept, the board's new minutes and its
// new level.
TEST_F(OwnUsersVisitTest, ALaterVisitFindsTheSameRecordWithTheBoardsTimeAndLevel) {
  BbsUserRecord known = TestUser("MARY LOU", 7, 333, 120, 20);
  SetOwnUserDay(known, kToday);
  WriteOwnUsers({TestUser("SYSOP", 100, 500, 0, 255), known});
  DropFileCaller caller = Synchronet("80");
  caller.security_level = "60";
  EXPECT_EQ(Visit("\x1b", caller), 0);
  ASSERT_EQ(OwnUsers().size(), 2u);
  const BbsUserRecord user = OwnUsers()[1];
  EXPECT_EQ(user.Name, "MARY LOU");
  EXPECT_EQ(user.FilePoints, 333);
  EXPECT_EQ(user.TimeLeft, 80);
  EXPECT_EQ(user.SecurityLevel, 60);
  EXPECT_EQ(user.DownloadedKbToday, 120) << "the same day keeps its downloads";
  EXPECT_EQ(OwnUsers()[0].Name, "SYSOP");
}

TEST_F(OwnUsersVisitTest, TheFirstVisitOfADayStartsTheDaysDownloadsAtZero) {
  BbsUserRecord known = TestUser("MARY LOU", 7, 333, 900, 50);
  SetOwnUserDay(known, 19940313);
  WriteOwnUsers({known});
  EXPECT_EQ(Visit("\x1b"), 0);
  ASSERT_EQ(OwnUsers().size(), 1u);
  EXPECT_EQ(OwnUsers()[0].DownloadedKbToday, 0);
  EXPECT_EQ(OwnUserDay(OwnUsers()[0]), kToday);
}

// On Synchronet the bank's minutes are the minute bank: a 10-minute deposit is handed back as 10
// minutes taken from it, and the visit keeps the board's 45 minutes (44 on the status bar, one
// counted at once, as always); the record keeps the board's time left.
TEST_F(OwnUsersVisitTest, ADepositTakesTheMinutesFromSynchronetsMinuteBank) {
  EXPECT_EQ(Visit("Q10\r\x1b"), 0);
  EXPECT_EQ(TextOf("NODE3/MODUSER.DAT"), HandBack(0, -10));
  EXPECT_EQ(OwnUsers()[0].TimeLeft, 45);
  EXPECT_EQ(ReadGamblers()[0].Account[kRed], 10);
  EXPECT_THAT(Output(), Not(HasSubstr("35 Min")));
}

// A deposit takes no more than the minute bank holds: 100 minutes are shown as the most, and 101
// are refused as more than the caller owns.
TEST_F(OwnUsersVisitTest, ADepositIsBoundedByTheMinuteBank) {
  setup.MaxDepositPerDay = {500, 500, 500};
  setup.MaxAccount = {1000, 1000, 1000};
  WriteSetup();
  EXPECT_EQ(Visit("Q101\r\x1b"), 0);
  EXPECT_THAT(Output(), HasSubstr("Please Enter Amount (\x1b[31m100"));
  EXPECT_THAT(Output(), HasSubstr("Sorry Your Amount Exceeds Your Ownings"));
  EXPECT_EQ(ReadGamblers()[0].Account[kRed], 0);
  EXPECT_FALSE(FileExists("NODE3/MODUSER.DAT")) << "nothing changed, nothing handed back";
}

// An old command line without the balances: deposits are refused with a clear line, and a
// withdrawal of what the casino holds still goes to the minute bank.
TEST_F(OwnUsersVisitTest, WithoutTheBalancesOnlyWithdrawalsWork) {
  setup.MaxWithdrawPerDay = {500, 500, 500};
  WriteSetup();
  GamblerRecord gambler = KnownGambler("MARY LOU");
  gambler.Account = {30, 0, 40};
  WriteGamblers({gambler});
  EXPECT_EQ(Visit("Q10\rS10\rT30\rV40\r\x1b", Synchronet(), kNode3), 0);
  EXPECT_THAT(Output(), HasSubstr("Sorry, The BBS Did Not Tell This Balance"));
  EXPECT_EQ(TextOf("NODE3/MODUSER.DAT"), HandBack(40 * 1024, 30));
  EXPECT_EQ(ReadGamblers()[0].Account, (ByColour<uint16_t>{0, 0, 0}));
}

// Five minutes left on the board end the visit within five minutes (the door alone gives 60);
// a visit that changed no credit hands nothing back.
TEST_F(OwnUsersVisitTest, TheBoardsMinutesAreTheVisitsTimeLimit) {
  terminal.Pause(clock, 5min);
  EXPECT_EQ(Visit("", Synchronet("5")), 2);
  EXPECT_FALSE(FileExists("NODE3/MODUSER.DAT"));
}

// A withdrawal puts the minutes in the minute bank, for a later day: this visit still ends when
// the board's five minutes are over.
TEST_F(OwnUsersVisitTest, AWithdrawalNeverLengthensTheVisit) {
  GamblerRecord gambler = KnownGambler("MARY LOU");
  gambler.Account[kRed] = 30;
  WriteGamblers({gambler});
  terminal.Keys("T30\r").Pause(clock, 5min);
  EXPECT_EQ(Visit("", Synchronet("5")), 2);
  EXPECT_EQ(TextOf("NODE3/MODUSER.DAT"), HandBack(0, 30));
}

// A loan taken on an earlier visit is repaid from the minute bank at login, and the login's
// commit hands it back at once.
TEST_F(OwnUsersVisitTest, ALoanIsRepaidFromTheMinuteBankAtLogin) {
  GamblerRecord gambler = KnownGambler("MARY LOU");
  gambler.Loan[kRed] = 10;
  WriteGamblers({gambler});
  terminal.Pause(clock, 5min);
  EXPECT_EQ(Visit("", Synchronet("5")), 2);
  EXPECT_EQ(TextOf("NODE3/MODUSER.DAT"), HandBack(0, -10));
  EXPECT_EQ(ReadGamblers()[0].Loan[kRed], 0);
}

// Kilobytes withdrawn from the bank are credits gained, in bytes; the door's record keeps its
// downloads.
TEST_F(OwnUsersVisitTest, KilobytesWithdrawnAreCreditsGainedInBytes) {
  BbsUserRecord known = TestUser("MARY LOU", 7, 0, 300, 50);
  SetOwnUserDay(known, kToday);
  WriteOwnUsers({known});
  GamblerRecord gambler = KnownGambler("MARY LOU");
  gambler.Account[kGreen] = 200;
  WriteGamblers({gambler});
  EXPECT_EQ(Visit("V200\r\x1b"), 0);
  EXPECT_EQ(TextOf("NODE3/MODUSER.DAT"), HandBack(200 * 1024, 0));
  EXPECT_EQ(OwnUsers()[0].DownloadedKbToday, 300);
}

// Kilobytes deposited in a visit may have come from the day's free credits, which expire: they
// stay the visit's. Turned into chips and back, or left in the account, they go back into the
// credits when the visit commits; they cannot be given away or exchanged.
TEST_F(OwnUsersVisitTest, KilobytesDepositedStayTheVisits) {
  setup.MaxDepositPerDay = {500, 500, 500};
  setup.MaxWithdrawPerDay = {500, 500, 500};
  setup.MaxAccount = {1000, 1000, 1000};
  setup.MaxExchange = {500, 500, 500};
  setup.ExchangeRate = {1, 1, 1, 1, 1, 1};
  WriteSetup();
  WriteGamblers({KnownGambler("MARY LOU"), KnownGambler("PETE")});
  WriteOwnUsers({TestUser("PETE", 0, 0, 0, 10)});
  EXPECT_EQ(Visit("S300\r0100\r5PETE\r50\r=F50\r\x1b"), 0);
  EXPECT_THAT(Output(), HasSubstr("Sorry, This Visit's Deposits Stay Yours"));
  EXPECT_FALSE(FileExists("NODE3/MODUSER.DAT")) << "every kilobyte went back: nothing changed";
  EXPECT_EQ(ReadGamblers()[0].Account[kGreen], 0);
  EXPECT_EQ(ReadGamblers()[1].Account[kGreen], 0);
}

// A withdrawal draws on the visit's deposit first, then on what the casino held before: 300
// deposited and 340 withdrawn hand back the 40 the casino held, as credits gained.
TEST_F(OwnUsersVisitTest, AWithdrawalTakesTheVisitsDepositFirst) {
  setup.MaxDepositPerDay = {500, 500, 500};
  setup.MaxWithdrawPerDay = {500, 500, 500};
  setup.MaxAccount = {1000, 1000, 1000};
  WriteSetup();
  GamblerRecord gambler = KnownGambler("MARY LOU");
  gambler.Account[kGreen] = 40;
  WriteGamblers({gambler});
  EXPECT_EQ(Visit("S300\rV340\r\x1b"), 0);
  EXPECT_EQ(TextOf("NODE3/MODUSER.DAT"), HandBack(40 * 1024, 0));
  EXPECT_EQ(ReadGamblers()[0].Account[kGreen], 0);
}

// Elsewhere the chips are the casino's own points: nothing goes back to the board, and the
// minutes come from the caller's daily allowance in the door's file (45 at level 50).
TEST_F(OwnUsersVisitTest, AnotherBoardGetsNoHandBack) {
  DropFileCaller caller = Synchronet();
  caller.software = "Mystic BBS 1.12";
  EXPECT_EQ(Visit("Q10\r\x1b", caller), 0);
  EXPECT_FALSE(FileExists("NODE3/MODUSER.DAT"));
  EXPECT_EQ(OwnUsers()[0].TimeLeft, 45 - 10);
}

DropFileCaller Mystic(std::string minutes = "45") {
  DropFileCaller caller = Synchronet(std::move(minutes));
  caller.software = "Mystic BBS 1.12";
  return caller;
}

// Two visits of a day that deposit 10 minutes each leave the casino's minutes 20 lower; the
// next day's first visit raises them to the day's allowance (45 at level 50) again.
TEST_F(OwnUsersVisitTest, TheCasinosOwnMinutesGoDownByEveryDepositAndRefillDaily) {
  EXPECT_EQ(Visit("Q10\r\x1b", Mystic()), 0);
  EXPECT_EQ(Visit("Q10\r\x1b", Mystic()), 0);
  EXPECT_EQ(OwnUsers()[0].TimeLeft, 45 - 20);
  EXPECT_EQ(ReadGamblers()[0].Account[kRed], 20);
  BbsUserRecord yesterday = OwnUsers()[0];
  SetOwnUserDay(yesterday, kToday - 1);
  WriteOwnUsers({yesterday});
  EXPECT_EQ(Visit("\x1b", Mystic()), 0);
  EXPECT_EQ(OwnUsers()[0].TimeLeft, 45);
}

struct RefillCase {
  const char* name;
  int16_t minutes;
  int16_t file_points;
  bool casino_credits;  // the record holds the casino's own credits already
  uint32_t last_day;
  int16_t minutes_after;
  int16_t file_points_after;
};

void PrintTo(const RefillCase& c, std::ostream* out) { *out << c.name; }

class CasinoRefillTest : public OwnUsersVisitTest,
                         public ::testing::WithParamInterface<RefillCase> {};

// The day's allowance at level 50: 45 minutes and 50 file points. A new day raises what is below
// it and lowers nothing; the same day changes nothing; a record from before the casino kept its
// own minutes (they were the board's of its last visit) starts them at the allowance.
TEST_P(CasinoRefillTest, TheFirstVisitOfADayRaisesEachCreditToTheAllowance) {
  const RefillCase& c = GetParam();
  BbsUserRecord known = TestUser("MARY LOU", c.minutes, c.file_points, 0, 50);
  SetOwnUserDay(known, c.last_day);
  if (c.casino_credits) MarkCasinoCredits(known);
  WriteOwnUsers({known});
  EXPECT_EQ(Visit("\x1b", Mystic("300")), 0);
  EXPECT_EQ(OwnUsers()[0].TimeLeft, c.minutes_after);
  EXPECT_EQ(OwnUsers()[0].FilePoints, c.file_points_after);
}

INSTANTIATE_TEST_SUITE_P(
    Days, CasinoRefillTest,
    ::testing::Values(RefillCase{"NewDayBelow", 5, 7, true, kToday - 1, 45, 50},
                      RefillCase{"NewDayAbove", 80, 90, true, kToday - 1, 80, 90},
                      RefillCase{"SameDay", 5, 7, true, kToday, 5, 7},
                      RefillCase{"RecordOfTheBoardsMinutes", 546, 7, false, kToday, 45, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// The SysOp's own allowances replace the defaults.
TEST_F(OwnUsersVisitTest, TheConfiguredAllowancesAreTheCasinosDailyCredits) {
  BbsConfigRecord config = TestConfig(kDailyKbLimit);
  DailyAllowances allowances;
  allowances.DailyMinutes[50] = 7;
  allowances.DailyFilePoints[50] = 70;
  WriteOwnUsersConfig(config, {"VTRUSERS.DAT", 0, BoardPackage::kMystic, allowances});
  dir.WriteBytes(dir / "VTRCONFG.DAT", RecordBytes(std::vector<BbsConfigRecord>{config}));
  EXPECT_EQ(Visit("\x1b", Mystic()), 0);
  EXPECT_EQ(OwnUsers()[0].TimeLeft, 7);
  EXPECT_EQ(OwnUsers()[0].FilePoints, 70);
}

// ENiGMA½ writes a fixed 546 minutes in DOOR32.SYS: the visit still ends within the door's own
// hour.
TEST_F(OwnUsersVisitTest, ABoardsPlaceholderMinutesStillEndTheVisitWithinAnHour) {
  terminal.Pause(clock, 61min);
  DropFileCaller caller = Mystic("546");
  caller.software = "ENiGMA 0.0.14";
  EXPECT_EQ(Visit("", caller), 2);
}

// A withdrawal of the casino's minutes goes to its points, never to the visit: the board's five
// minutes still end it.
TEST_F(OwnUsersVisitTest, AWithdrawalOfTheCasinosMinutesNeverLengthensTheVisit) {
  GamblerRecord gambler = KnownGambler("MARY LOU");
  gambler.Account[kRed] = 30;
  WriteGamblers({gambler});
  terminal.Keys("T30\r").Pause(clock, 5min);
  EXPECT_EQ(Visit("", Mystic("5")), 2);
  EXPECT_EQ(OwnUsers()[0].TimeLeft, 45 + 30);
}

TEST_F(OwnUsersVisitTest, AHangUpCommitsAndHandsBack) {
  terminal.Keys("Q10\r").HangUp();
  EXPECT_EQ(Visit(""), 1);
  EXPECT_EQ(TextOf("NODE3/MODUSER.DAT"), HandBack(0, -10));
}

// A link in MODUSER.DAT's place is removed, not written through: the file it points at stays as
// it was, and the hand-back is a file of its own.
TEST_F(OwnUsersVisitTest, AHandBackFileThatIsALinkIsReplaced) {
  WriteText("victim.txt", "keep me");
  std::filesystem::create_symlink(dir.path() / "victim.txt", dir.path() / "NODE3/MODUSER.DAT");
  EXPECT_EQ(Visit("Q10\r\x1b"), 0);
  EXPECT_EQ(TextOf("victim.txt"), "keep me");
  EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / "NODE3/MODUSER.DAT"));
  EXPECT_EQ(TextOf("NODE3/MODUSER.DAT"), HandBack(0, -10));
}

struct FormatCase {
  const char* name;
  const char* drop_file;
  std::string text;
  const char* known_as;
  int16_t minutes;
  uint8_t level;
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class OwnUsersFormatTest : public OwnUsersVisitTest,
                           public ::testing::WithParamInterface<FormatCase> {};

// Each format: the handle where it has one, otherwise the name; its minutes and its level.
TEST_P(OwnUsersFormatTest, TheDropFileNamesTheCallerAndGivesMinutesAndLevel) {
  const FormatCase& c = GetParam();
  WriteText(std::string("NODE3/") + c.drop_file, c.text);
  terminal.Keys("\x1b");
  EXPECT_EQ(RunDoor({"vantorra", "3", std::string("NODE3/") + c.drop_file}), 0);
  ASSERT_EQ(OwnUsers().size(), 1u);
  EXPECT_EQ(OwnUsers()[0].Name, c.known_as);
  EXPECT_EQ(OwnUsers()[0].TimeLeft, c.minutes) << "the casino's minutes: the level's allowance";
  EXPECT_EQ(OwnUsers()[0].SecurityLevel, c.level);
  EXPECT_EQ(ReadToday()[0].Name, c.known_as);
  EXPECT_FALSE(FileExists("NODE3/MODUSER.DAT"));
}

INSTANTIATE_TEST_SUITE_P(Formats, OwnUsersFormatTest,
                         ::testing::Values(FormatCase{"DorInfo", "DORINFO1.DEF",
                                                      DorInfoText({.first_name = "Peter",
                                                                   .last_name = "Van Dyke",
                                                                   .security_level = "20",
                                                                   .minutes_left = "33"},
                                                                  "\r\n"),
                                                      "PETER VAN DYKE", 30, 20},
                                           FormatCase{"DoorSys", "DOOR.SYS",
                                                      DoorSysText({.first_name = "Peter Van Dyke",
                                                                   .handle = "Pete",
                                                                   .security_level = "110",
                                                                   .minutes_left = "126"},
                                                                  "\n"),
                                                      "PETE", 60, 110},
                                           FormatCase{"DoorSysLevelAndMinutesInRange", "DOOR.SYS",
                                                      DoorSysText({.first_name = "Peter",
                                                                   .handle = "Pete",
                                                                   .security_level = "32768",
                                                                   .minutes_left = "99999"},
                                                                  "\r\n"),
                                                      "PETE", 120, 255},
                                           FormatCase{"Door32SysOfAnotherBoard", "DOOR32.SYS",
                                                      Door32SysText({.first_name = "Peter",
                                                                     .handle = "Pete",
                                                                     .security_level = "10",
                                                                     .minutes_left = "20",
                                                                     .software = "ENiGMA 0.0.14"},
                                                                    "\r\n"),
                                                      "PETE", 20, 10},
                                           FormatCase{"Door32SysWithoutAHandle", "DOOR32.SYS",
                                                      Door32SysText({.first_name = "Peter",
                                                                     .last_name = "Van Dyke",
                                                                     .security_level = "10",
                                                                     .minutes_left = "20"},
                                                                    "\r\n"),
                                                      "PETER VAN DYKE", 20, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// DOOR.SYS gives the birthday: the record keeps it, and the caller gets the birthday gift on it
// (the fake clock's day is 14 March).
TEST_F(OwnUsersVisitTest, ADoorSysBirthdayBringsTheBirthdayGift) {
  WriteText(
      "NODE3/DOOR.SYS",
      DoorSysText(
          {.first_name = "Peter", .handle = "Pete", .minutes_left = "30", .birthday = "03/14/1970"},
          "\r\n"));
  terminal.Keys("\x1b");
  EXPECT_EQ(RunDoor({"vantorra", "3", "NODE3/DOOR.SYS"}), 0);
  EXPECT_THAT(Output(), HasSubstr("HAPPY BIRTHDAY"));
  ASSERT_EQ(OwnUsers().size(), 1u);
  EXPECT_EQ(OwnUsers()[0].Birthday, "03-14-70");
  EXPECT_EQ(ReadGamblers()[0].Account, setup.BirthdayGift);
}

struct RefusalCase {
  const char* name;
  std::string drop_file;  // empty: none at all
  const char* reason;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class OwnUsersRefusalTest : public OwnUsersVisitTest,
                            public ::testing::WithParamInterface<RefusalCase> {};

// A drop file the door cannot take a caller from: refused before anything is written, with the
// reason on standard error and in PROG_ERR.LOG.
TEST_P(OwnUsersRefusalTest, ABadDropFileRefusesTheVisit) {
  const RefusalCase& c = GetParam();
  std::vector<std::string> arguments = {"vantorra", "3"};
  if (!c.drop_file.empty()) {
    WriteText("NODE3/DOOR32.SYS", c.drop_file);
    arguments.push_back("NODE3/DOOR32.SYS");
  } else {
    terminal.Keys(" ");  // local play: the refusal stays on the screen until a key
  }
  EXPECT_EQ(RunDoor(arguments), 0);
  EXPECT_THAT(Output(), HasSubstr("Sorry, The Casino Can Not Take This Visit"));
  if (c.drop_file.empty()) {
    EXPECT_THAT(Output(), HasSubstr("Refused: the door keeps its own users"));
  }
  EXPECT_THAT(Output(), Not(HasSubstr("Please Enter Your Name")));
  EXPECT_THAT(errors.str(), HasSubstr(c.reason));
  EXPECT_THAT(TextOf("PROG_ERR.LOG"), HasSubstr("Visit Refused\r\nNode : 3\r\n"));
  EXPECT_THAT(TextOf("PROG_ERR.LOG"), HasSubstr(c.reason));
  EXPECT_TRUE(OwnUsers().empty());
  EXPECT_TRUE(ReadGamblers().empty());
  EXPECT_FALSE(FileExists("NODE3/MODUSER.DAT"));
}

DropFileCaller WithMinutes(const char* minutes) { return Synchronet(minutes); }
DropFileCaller WithLevel(const char* level) {
  DropFileCaller caller = Synchronet();
  caller.security_level = level;
  return caller;
}
DropFileCaller WithHandle(std::string handle) {
  DropFileCaller caller = Synchronet();
  caller.handle = std::move(handle);
  return caller;
}

DropFileCaller Nameless() {
  DropFileCaller caller = WithHandle("");
  caller.first_name = caller.last_name = "";
  return caller;
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, OwnUsersRefusalTest,
    ::testing::Values(RefusalCase{"NoDropFile", "", "every visit needs a drop file"},
                      RefusalCase{"NoName", Door32SysText(Nameless(), "\r\n"), "names no user"},
                      RefusalCase{"NoTime", Door32SysText(WithMinutes("soon"), "\r\n"),
                                  "gives no minutes left as a whole number"},
                      RefusalCase{"NegativeTime", Door32SysText(WithMinutes("-5"), "\r\n"),
                                  "gives no minutes left as a whole number"},
                      RefusalCase{"NoMinutesLeft", Door32SysText(WithMinutes("0"), "\r\n"),
                                  "leaves the caller no minutes"},
                      RefusalCase{"NoLevel", Door32SysText(WithLevel(""), "\r\n"),
                                  "gives no security level as a whole number"},
                      RefusalCase{"NameLongerThanARecordHolds",
                                  Door32SysText(WithHandle(std::string(37, 'M')), "\r\n"),
                                  "longer than the 36 characters of a user record"},
                      RefusalCase{"NameWithControlBytes",
                                  Door32SysText(WithHandle("Mary\x1b[2JLou"), "\r\n"),
                                  "names its user with control characters"},
                      RefusalCase{"CutShortBeforeTheTime",
                                  "2\r\n7\r\n38400\r\nSynchronet\r\n3\r\nMary\r\nLulu\r\n",
                                  "gives no minutes left as a whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

// A user file cut short inside a record is refused as it is: no record is lost behind a new one.
TEST_F(OwnUsersVisitTest, AUserFileCutShortIsRefusedAndLeftAsItIs) {
  WriteOwnUsers({TestUser("SYSOP", 100, 500, 0, 255), TestUser("JOHN", 1, 2, 3, 4)});
  std::vector<uint8_t> cut = FileBytes("VTRUSERS.DAT");
  cut.resize(BbsUserRecord::kSize + 100);
  dir.WriteBytes(dir / "VTRUSERS.DAT", cut);
  EXPECT_EQ(Visit("\x1b"), 0);
  EXPECT_THAT(errors.str(), HasSubstr("ends inside a record (1667 bytes"));
  EXPECT_THAT(TextOf("PROG_ERR.LOG"), HasSubstr("ends inside a record"));
  EXPECT_EQ(FileBytes("VTRUSERS.DAT"), cut);
  EXPECT_TRUE(ReadGamblers().empty());
}

// The longest name a record holds whole is taken as it is, and found again.
TEST_F(OwnUsersVisitTest, ANameOfThirtySixCharactersIsKeptWhole) {
  DropFileCaller caller = Synchronet();
  caller.handle = std::string(36, 'M');
  EXPECT_EQ(Visit("\x1b", caller), 0);
  EXPECT_EQ(Visit("\x1b", caller), 0);
  ASSERT_EQ(OwnUsers().size(), 1u);
  EXPECT_EQ(OwnUsers()[0].Name, caller.handle);
  ASSERT_EQ(ReadGamblers().size(), 1u);
  EXPECT_EQ(ReadGamblers()[0].Name, caller.handle);
}

// The door's own configuration cut short: refused with the reason, nothing written, no name asked.
TEST_F(OwnUsersVisitTest, AConfigurationCutShortIsRefused) {
  std::vector<uint8_t> config = FileBytes("VTRCONFG.DAT");
  config.resize(5000);
  dir.WriteBytes(dir / "VTRCONFG.DAT", config);
  EXPECT_EQ(Visit("\x1b"), 0);
  EXPECT_THAT(Output(), Not(HasSubstr("Please Enter Your Name")));
  EXPECT_THAT(errors.str(), HasSubstr("VTRCONFG.DAT is cut short (5000 of its 9471 bytes)"));
  EXPECT_THAT(TextOf("PROG_ERR.LOG"), HasSubstr("is cut short"));
  EXPECT_TRUE(OwnUsers().empty());
  EXPECT_TRUE(ReadGamblers().empty());
}

// A damaged record is read in range: the drop file sets the minutes and level anew, and a day
// that is no date starts the day.
TEST_F(OwnUsersVisitTest, ADamagedRecordIsReadInRange) {
  BbsUserRecord damaged = TestUser("MARY LOU", -32768, -5, 65535, 255);
  SetOwnUserDay(damaged, 0xFFFFFFFF);
  WriteOwnUsers({damaged});
  EXPECT_EQ(Visit("\x1b"), 0);
  ASSERT_EQ(OwnUsers().size(), 1u);
  EXPECT_EQ(OwnUsers()[0].TimeLeft, 45);
  EXPECT_EQ(OwnUsers()[0].SecurityLevel, 50);
  EXPECT_EQ(OwnUsers()[0].DownloadedKbToday, 0);
  EXPECT_EQ(OwnUsers()[0].FilePoints, -5);
}

// A configuration of the door's own that goes with another user file: the board is taken as one
// with a BBS user file, so the name is asked and nobody is added.
TEST_F(OwnUsersVisitTest, AnOwnConfigurationWithAnotherUserFileAddsNobody) {
  setup.BbsUserPath = "USERS.DAT";
  WriteSetup();
  WriteUsers({TestUser("SYSOP", 100, 500, 0, 255)});
  WriteText("NODE3/DOOR32.SYS", Door32SysText(Synchronet(), "\r\n"));
  terminal.Keys("MARY LOU\r");
  EXPECT_EQ(RunDoor(kNode3), 0);
  EXPECT_THAT(Output(), HasSubstr("Name Not Found In RENEGADE.DAT"));
  EXPECT_THAT(errors.str(), HasSubstr("taken as a BBS user file, to which no caller is added"));
  EXPECT_EQ(ReadUsers().size(), 1u);
  EXPECT_TRUE(OwnUsers().empty());
}

class OwnUsersSharedDiskTest : public OwnUsersVisitTest {
 protected:
  OwnUsersSharedDiskTest() : OwnUsersVisitTest(Storage::kMemory), disk(dir.memory()) {}
  MemoryFileSystem& disk;
};

// Another node adds the same new caller at the moment this one searches: this node finds that
// record under the lock and adds none of its own, to the user file or to GAMBLERS.VTR.
TEST_F(OwnUsersSharedDiskTest, TwoNodesAddingOneCallerAddOneRecord) {
  disk.BeforeNext(FileOperation::kRead, dir / "VTRUSERS.DAT", [](std::vector<uint8_t>& bytes) {
    BbsUserRecord other = TestUser("MARY LOU", 60, kNewUserFilePoints, 0, 50);
    SetOwnUserDay(other, kToday);
    auto added = Encode(other);
    bytes.insert(bytes.end(), added.begin(), added.end());
  });
  // GAMBLERS.VTR's first read is the search; the other node's record arrives before the append.
  disk.BeforeNext(FileOperation::kRead, dir / "GAMBLERS.VTR", [&](std::vector<uint8_t>&) {
    disk.BeforeNext(FileOperation::kRead, dir / "GAMBLERS.VTR", [](std::vector<uint8_t>& bytes) {
      auto added = Encode(KnownGambler("MARY LOU"));
      bytes.insert(bytes.end(), added.begin(), added.end());
    });
  });
  EXPECT_EQ(Visit("Q10\r\x1b"), 0);
  EXPECT_EQ(disk.WritesOutsideLocks(dir / "VTRUSERS.DAT"), 0);
  ASSERT_EQ(OwnUsers().size(), 1u);
  EXPECT_EQ(TextOf("NODE3/MODUSER.DAT"), HandBack(0, -10));
  ASSERT_EQ(ReadGamblers().size(), 1u);
  EXPECT_EQ(ReadGamblers()[0].Account[kRed], 10);
}

// A run-time error before the visit's first commit hands nothing back, and a MODUSER.DAT an
// earlier program left is removed at the start so that the board takes nothing from it.
TEST_F(OwnUsersSharedDiskTest, ARunTimeErrorBeforeACommitHandsBackNothing) {
  WriteText("NODE3/MODUSER.DAT", HandBack(99 * 1024, 99));
  disk.Fail(FileOperation::kWrite, dir / "GAMBLERS.VTR", EIO);
  EXPECT_EQ(Visit("Q10\r\x1b"), 101);
  EXPECT_FALSE(FileExists("NODE3/MODUSER.DAT"));
}

// A record write that fails after the hand-back is in place leaves the commit in the journal:
// the board takes the deposit, and the next start gives the account what the board took.
TEST_F(OwnUsersSharedDiskTest, ACommitCutAfterItsHandBackIsFinishedByTheNextStart) {
  disk.Fail(FileOperation::kWrite, dir / "GAMBLERS.VTR", EIO, /*after=*/1, /*times=*/1);
  EXPECT_EQ(Visit("Q10\r\x1b"), 101);
  EXPECT_EQ(TextOf("NODE3/MODUSER.DAT"), HandBack(0, -10));
  EXPECT_EQ(ReadGamblers()[0].Account[kRed], 0);
  EXPECT_EQ(Visit("\x1b"), 0);
  EXPECT_EQ(ReadGamblers()[0].Account[kRed], 10);
  EXPECT_FALSE(FileExists("NODE3/MODUSER.DAT")) << "the new visit changed nothing";
}

}  // namespace
}  // namespace vtr::testing

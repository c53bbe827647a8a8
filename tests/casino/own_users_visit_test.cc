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
  int Visit(const std::string& keys, const DropFileCaller& caller = Synchronet()) {
    WriteText("NODE3/DOOR32.SYS", Door32SysText(caller, "\r\n"));
    terminal.Keys(keys);
    return RunDoor(kNode3);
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

// The board's 45 minutes are the visit's: a 10-minute deposit leaves 35 on the status bar (one
// minute counted at once, as always), and the leave hands the 10 minutes to Synchronet.
TEST_F(OwnUsersVisitTest, ADepositAndALeaveHandTheMinutesBackToSynchronet) {
  EXPECT_EQ(Visit("Q10\r\x1b"), 0);
  EXPECT_EQ(TextOf("NODE3/MODUSER.DAT"), HandBack(0, -10));
  EXPECT_EQ(OwnUsers()[0].TimeLeft, 35);
  EXPECT_EQ(ReadGamblers()[0].Account[kRed], 10);
}

// Five minutes left on the board end the visit within five minutes (the door alone gives 60).
TEST_F(OwnUsersVisitTest, TheBoardsMinutesAreTheVisitsTimeLimit) {
  terminal.Pause(clock, 5min);
  EXPECT_EQ(Visit("", Synchronet("5")), 2);
  EXPECT_EQ(TextOf("NODE3/MODUSER.DAT"), HandBack(0, 0)) << "the time limit commits";
}

// A loan taken on an earlier visit is repaid from the board's minutes at login: the visit is
// that much shorter, and the minutes go back to Synchronet.
TEST_F(OwnUsersVisitTest, ALoanRepaidFromTheBoardsMinutesShortensTheVisit) {
  GamblerRecord gambler = KnownGambler("MARY LOU");
  gambler.Loan[kRed] = 10;
  WriteGamblers({gambler});
  terminal.Pause(clock, 5min);
  EXPECT_EQ(Visit("", Synchronet("15")), 2);
  EXPECT_EQ(TextOf("NODE3/MODUSER.DAT"), HandBack(0, -10));
  EXPECT_EQ(ReadGamblers()[0].Loan[kRed], 0);
}

// Kilobytes withdrawn from the bank lower the day's downloads: a credit gained, in bytes.
TEST_F(OwnUsersVisitTest, KilobytesWithdrawnAreCreditsGainedInBytes) {
  BbsUserRecord known = TestUser("MARY LOU", 7, 0, 300, 50);
  SetOwnUserDay(known, kToday);
  WriteOwnUsers({known});
  GamblerRecord gambler = KnownGambler("MARY LOU");
  gambler.Account[kGreen] = 200;
  WriteGamblers({gambler});
  EXPECT_EQ(Visit("V200\r\x1b"), 0);
  EXPECT_EQ(TextOf("NODE3/MODUSER.DAT"), HandBack(200 * 1024, 0));
  EXPECT_EQ(OwnUsers()[0].DownloadedKbToday, 100);
}

TEST_F(OwnUsersVisitTest, AHangUpCommitsAndHandsBack) {
  terminal.Keys("Q10\r").HangUp();
  EXPECT_EQ(Visit(""), 1);
  EXPECT_EQ(TextOf("NODE3/MODUSER.DAT"), HandBack(0, -10));
}

// A link in MODUSER.DAT's place is not written through: the file it points at stays as it was.
TEST_F(OwnUsersVisitTest, AHandBackFileThatIsALinkIsRefused) {
  WriteText("victim.txt", "keep me");
  std::filesystem::create_symlink(dir.path() / "victim.txt", dir.path() / "NODE3/MODUSER.DAT");
  EXPECT_NE(Visit("Q10\r\x1b"), 0);
  EXPECT_EQ(TextOf("victim.txt"), "keep me");
}

// Only Synchronet reads MODUSER.DAT; elsewhere the credits stay in the door's own file.
TEST_F(OwnUsersVisitTest, AnotherBoardGetsNoHandBack) {
  DropFileCaller caller = Synchronet();
  caller.software = "Mystic BBS 1.12";
  EXPECT_EQ(Visit("Q10\r\x1b", caller), 0);
  EXPECT_FALSE(FileExists("NODE3/MODUSER.DAT"));
  EXPECT_EQ(OwnUsers()[0].TimeLeft, 35);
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
  EXPECT_EQ(OwnUsers()[0].TimeLeft, c.minutes);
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
                                                      "PETER VAN DYKE", 33, 20},
                                           FormatCase{"DoorSys", "DOOR.SYS",
                                                      DoorSysText({.first_name = "Peter Van Dyke",
                                                                   .handle = "Pete",
                                                                   .security_level = "110",
                                                                   .minutes_left = "126"},
                                                                  "\n"),
                                                      "PETE", 126, 110},
                                           FormatCase{"DoorSysLevelAndMinutesInRange", "DOOR.SYS",
                                                      DoorSysText({.first_name = "Peter",
                                                                   .handle = "Pete",
                                                                   .security_level = "32768",
                                                                   .minutes_left = "99999"},
                                                                  "\r\n"),
                                                      "PETE", 32767, 255},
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
  EXPECT_EQ(OwnUsers()[0].TimeLeft, 35);
  ASSERT_EQ(ReadGamblers().size(), 1u);
  EXPECT_EQ(ReadGamblers()[0].Account[kRed], 10);
}

// A run-time error ends the visit before it commits: nothing goes back, and a MODUSER.DAT an
// earlier program left is emptied at the start so that the board takes nothing from it.
TEST_F(OwnUsersSharedDiskTest, ARunTimeErrorHandsBackNothing) {
  WriteText("NODE3/MODUSER.DAT", HandBack(99 * 1024, 99));
  disk.Fail(FileOperation::kWrite, dir / "GAMBLERS.VTR", EIO, /*after=*/1);
  EXPECT_EQ(Visit("Q10\r\x1b"), 101);
  EXPECT_EQ(TextOf("NODE3/MODUSER.DAT"), "");
}

}  // namespace
}  // namespace vtr::testing

#include "casino/identification.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/process/errors.h"
#include "store/data_files.h"
#include "support/counting_file_system.h"
#include "support/drop_files.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The fake clock's day: Monday 1994-03-14, 21:05:33.
constexpr uint16_t kToday = 14;
constexpr uint16_t kThisMonth = 3;

GamblerRecord Gambler(const std::string& name) {
  GamblerRecord gambler;
  gambler.Name = name;
  gambler.LastMonth = kThisMonth;
  gambler.LastDay = kToday;
  return gambler;
}

class IdentificationTest : public VisitFixture {
 protected:
  IdentificationTest() {
    InstallBoard();
    OpenCasinoFiles(visit);
  }

  // Every file in the working folder with its bytes.
  std::map<std::string, std::vector<uint8_t>> AllFiles() const {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
      if (!entry.is_regular_file()) continue;
      files[entry.path().lexically_relative(dir.path()).string()] = ReadFileBytes(entry.path());
    }
    return files;
  }

  std::optional<int> Identify(const std::string& typed) {
    terminal.Keys(typed + "\r");
    return ExitCodeOf([&] { IdentifyGambler(visit); });
  }

  // The user file's bytes with one user's record replaced by its encoding.
  std::vector<uint8_t> UsersWith(const std::vector<uint8_t>& users, uint32_t index,
                                 const BbsUserRecord& user) {
    auto expected = users;
    auto encoded = Encode(user);
    std::copy(encoded.begin(), encoded.end(), expected.begin() + index * BbsUserRecord::kSize);
    return expected;
  }
};

TEST_F(IdentificationTest, UnknownNameEndsTheVisitAndChangesNoFile) {
  auto files_before = AllFiles();
  EXPECT_EQ(Identify("NOBODY"), 0);
  EXPECT_THAT(Output(), HasSubstr("\x1b[0;1;37;40mPlease Enter Your Name : "));
  EXPECT_THAT(Output(), HasSubstr("\x1b[0;0;31;40mName Not Found In RENEGADE.DAT"));
  EXPECT_GE(clock.slept(), std::chrono::milliseconds(1500));
  EXPECT_EQ(AllFiles(), files_before);
  EXPECT_FALSE(visit.identified);
  EXPECT_EQ(door.session.user_name, "NOBODY");
}

TEST_F(IdentificationTest, NameIsComparedInUpperCaseAndExactly) {
  struct Case {
    const char* typed;
    bool found;
  };
  for (Case c : {Case{"mary lou", true}, Case{"Mary Lou", true}, Case{"MARY LOU ", false},
                 Case{"MARY", false}, Case{" MARY LOU", false}, Case{"", false}}) {
    SCOPED_TRACE(c.typed);
    visit.gambler = GamblerRecord();
    visit.identified = false;
    std::optional<int> exit = Identify(c.typed);
    EXPECT_EQ(visit.identified, c.found);
    EXPECT_EQ(exit.has_value(), !c.found);
    if (c.found) {
      EXPECT_EQ(visit.UserIndex, 2u);
      EXPECT_EQ(visit.user.Name, "MARY LOU");
    }
  }
}

TEST_F(IdentificationTest, OnlyTheFirst35CharactersAreSearchedFor) {
  std::string long_name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGH";  // 35 characters
  ASSERT_EQ(long_name.size(), 35u);
  WriteUsers({TestUser("SYSOP", 10, 0, 0, 10), TestUser(long_name, 10, 0, 0, 10)});
  EXPECT_EQ(Identify(long_name + "X"), std::nullopt);
  EXPECT_EQ(visit.UserIndex, 1u);
  EXPECT_EQ(door.session.user_name, long_name);
}

// A deleted user's slot may hold an empty or blank name: typing nothing must not take it over.
TEST_F(IdentificationTest, ABlankNameIdentifiesNobodyEvenWhereARecordIsBlank) {
  WriteUsers({TestUser("", 500, 500, 0, 255), TestUser(" ", 500, 500, 0, 255),
              TestUser("SYSOP", 10, 0, 0, 10)});
  auto files_before = AllFiles();
  EXPECT_EQ(Identify(""), 0);
  EXPECT_EQ(Identify(" "), 0);
  EXPECT_EQ(AllFiles(), files_before);
  EXPECT_FALSE(visit.identified);
}

TEST_F(IdentificationTest, FirstVisitAppendsAGamblerAndLeavesTheUserFileAlone) {
  WriteGamblers({Gambler("SYSOP")});
  // An oversized birthday length byte, which any write of the record would turn into 8.
  auto users_before = FileBytes("USERS.DAT");
  users_before[BbsUserRecord::kSize + 108] = 200;
  WriteFileBytes(dir / "USERS.DAT", users_before);
  EXPECT_EQ(Identify("JOHN SMITH-JONES"), std::nullopt);

  auto gamblers = ReadGamblers();
  ASSERT_EQ(gamblers.size(), 2u);
  EXPECT_EQ(visit.GamblerIndex, 1u);
  const GamblerRecord& added = gamblers[1];
  EXPECT_EQ(added.Name, "JOHN SMITH-JONES");
  EXPECT_EQ(added.LastMonth, kThisMonth);
  EXPECT_EQ(added.LastDay, kToday);
  EXPECT_EQ(added.BirthdayGiftGiven, 0);
  EXPECT_EQ(added.Account, (ByColour<uint16_t>{}));
  EXPECT_EQ(added.Loan, (ByColour<uint16_t>{}));
  EXPECT_EQ(added.WinningsToday, (ByColour<ByGame<int32_t>>{}));
  EXPECT_EQ(FileBytes("USERS.DAT"), users_before);

  EXPECT_EQ(visit.KbLeftToday, 1000 - 100);
  EXPECT_EQ(visit.today.Name, "JOHN SMITH-JONES");
  EXPECT_EQ(visit.today.InHour, 21);
  EXPECT_EQ(visit.today.InMinute, 5);
  EXPECT_TRUE(visit.identified);
}

// Month and day 1 are what a record of zeros would read as: the file holds them all the same.
TEST_F(IdentificationTest, AGamblerFirstSeenOnTheFirstOfJanuaryHasBothDatesInTheFile) {
  clock.Set(1995, 1, 1, 0, 5);
  EXPECT_EQ(Identify("MARY LOU"), std::nullopt);
  const std::vector<uint8_t> bytes = FileBytes("GAMBLERS.VTR");
  ASSERT_EQ(bytes.size(), GamblerRecord::kSize);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 202, bytes.end()),
            (std::vector<uint8_t>{1, 0, 1, 0}))
      << "LastMonth and LastDay";
}

TEST_F(IdentificationTest, AnotherDayOfTheMonthClearsTheDaysCounters) {
  GamblerRecord mary = Gambler("MARY LOU");
  mary.LastDay = 13;
  mary.Account = {40, 50, 60};
  mary.DepositedToday = {1, 2, 3};
  mary.WithdrawnToday = {4, 5, 6};
  mary.PlaysToday[kRoulette] = 7;
  mary.WinningsToday[kGreen][kPoker] = -300;
  mary.BirthdayGiftGiven = 1;
  WriteGamblers({Gambler("SYSOP"), mary});
  EXPECT_EQ(Identify("MARY LOU"), std::nullopt);

  GamblerRecord stored = ReadGamblers()[1];
  EXPECT_EQ(visit.GamblerIndex, 1u);
  EXPECT_EQ(stored.LastDay, kToday);
  EXPECT_EQ(stored.LastMonth, kThisMonth);
  EXPECT_EQ(stored.Account, (ByColour<uint16_t>{40, 50, 60}));
  EXPECT_EQ(stored.DepositedToday, (ByColour<uint16_t>{}));
  EXPECT_EQ(stored.WithdrawnToday, (ByColour<uint16_t>{}));
  EXPECT_EQ(stored.PlaysToday, (ByGame<uint16_t>{}));
  EXPECT_EQ(stored.WinningsToday, (ByColour<ByGame<int32_t>>{}));
  EXPECT_EQ(stored.BirthdayGiftGiven, 0);
  EXPECT_EQ(ReadGamblers().size(), 2u);
}

TEST_F(IdentificationTest, SameDayNumberKeepsTheCountersEvenInAnotherMonth) {
  GamblerRecord mary = Gambler("MARY LOU");
  mary.LastMonth = 2;
  mary.PlaysToday[kBlackJack] = 9;
  mary.DepositedToday[kRed] = 30;
  mary.BirthdayGiftGiven = 1;
  WriteGamblers({mary});
  EXPECT_EQ(Identify("MARY LOU"), std::nullopt);
  EXPECT_EQ(visit.gambler.PlaysToday[kBlackJack], 9);
  const GamblerRecord stored = ReadGamblers()[0];
  EXPECT_EQ(stored.PlaysToday[kBlackJack], 9);
  EXPECT_EQ(stored.DepositedToday[kRed], 30);
  EXPECT_EQ(stored.BirthdayGiftGiven, 0) << "not her birthday: the mark is cleared";
  EXPECT_EQ(stored.LastMonth, 3) << "the month's interest is decided by the login's write";
}

// A gambler back on the same day with no loan to repay changes nothing at login: no file is
// written, nothing waits for the disk before the menu, and nothing is read twice.
TEST_F(IdentificationTest, ASameDayVisitWithNothingToRepayWritesNothing) {
  WriteGamblers({Gambler("SYSOP"), Gambler("MARY LOU")});
  CountingFileSystem counting(files);
  Visit counted(door, random, counting, dir.path());
  counted.arguments = visit.arguments;
  OpenCasinoFiles(counted);
  terminal.Keys("MARY LOU\r");
  EXPECT_EQ(ExitCodeOf([&] { IdentifyGambler(counted); }), std::nullopt);
  EXPECT_EQ(counted.GamblerIndex, 1u);
  for (const char* name :
       {"SETUP.VTR", "GAMBLERS.VTR", "USERS.DAT", "TGAMBLER.VTR", "BESTGAMB.VTR"}) {
    EXPECT_EQ(counting.Of(name).writes, 0) << name;
    EXPECT_EQ(counting.Of(name).syncs, 0) << name;
  }
  // Files that no other node changes are read once: the setup, and the BBS configuration (which
  // tells the kind of board and the day's download limits alike).
  EXPECT_EQ(counting.Of("SETUP.VTR").reads, 1);
  EXPECT_EQ(counting.Of("RENEGADE.DAT").reads, 1);
}

TEST_F(IdentificationTest, TimeLoanIsRepaidAtLoginAndBothRecordsAreWritten) {
  WriteUsers(
      {TestUser("SYSOP", 120, 500, 0, 255), TestUser("JOHN SMITH-JONES", 100, 200, 100, 50)});
  GamblerRecord john = Gambler("JOHN SMITH-JONES");
  john.Loan[kRed] = 30;
  WriteGamblers({john});
  auto users_before = FileBytes("USERS.DAT");

  EXPECT_EQ(Identify("JOHN SMITH-JONES"), std::nullopt);
  EXPECT_EQ(ReadGamblers()[0].Loan[kRed], 0);
  auto expected = users_before;
  expected[BbsUserRecord::kSize + 417] = 70;  // TimeLeft 100 - 30, and not one byte more
  EXPECT_EQ(FileBytes("USERS.DAT"), expected);
  EXPECT_EQ(visit.user.TimeLeft, 70);
}

// The door only reads the birthday: a length byte above the field's 8 characters goes back as
// the BBS wrote it, like every other byte the door did not change.
TEST_F(IdentificationTest, AnOverlongBirthdayLengthGoesBackAsRead) {
  BbsUserRecord john = TestUser("JOHN SMITH-JONES", 100, 200, 100, 50);
  auto bytes = Encode(john);
  bytes[108] = 9;  // the Birthday's length byte
  WriteFileBytes(dir / "USERS.DAT", {bytes.begin(), bytes.end()});
  GamblerRecord gambler = Gambler("JOHN SMITH-JONES");
  gambler.Loan[kRed] = 30;
  WriteGamblers({gambler});
  auto users_before = FileBytes("USERS.DAT");

  EXPECT_EQ(Identify("JOHN SMITH-JONES"), std::nullopt);
  auto expected = users_before;
  expected[417] = 70;  // TimeLeft 100 - 30, the one field the door changed
  EXPECT_EQ(FileBytes("USERS.DAT"), expected);
}

TEST_F(IdentificationTest, KilobytesLoanIsTakenFromTodaysDownloadAllowance) {
  GamblerRecord john = Gambler("JOHN SMITH-JONES");
  john.Loan = {0, 0, 1000};
  WriteGamblers({john});
  auto users_before = FileBytes("USERS.DAT");

  EXPECT_EQ(Identify("JOHN SMITH-JONES"), std::nullopt);
  // 1000 KB a day, 100 downloaded: 900 repaid, 100 still owed.
  EXPECT_EQ(ReadGamblers()[0].Loan[kGreen], 100);
  EXPECT_EQ(visit.KbLeftToday, 0);
  BbsUserRecord expected_user = visit.user;
  EXPECT_EQ(expected_user.DownloadedKbToday, 1000);
  EXPECT_EQ(FileBytes("USERS.DAT"), UsersWith(users_before, 1, expected_user));
}

TEST_F(IdentificationTest, CreditsBelowZeroRepayNothing) {
  WriteUsers({TestUser("MARY LOU", -5, -1, 1200, 30)});
  GamblerRecord mary = Gambler("MARY LOU");
  mary.Loan = {30, 40, 50};
  WriteGamblers({mary});
  EXPECT_EQ(Identify("MARY LOU"), std::nullopt);
  EXPECT_EQ(ReadGamblers()[0].Loan, (ByColour<uint16_t>{30, 40, 50}));
  EXPECT_EQ(ReadUsers()[0].TimeLeft, -5);
  EXPECT_EQ(ReadUsers()[0].FilePoints, -1);
  EXPECT_EQ(ReadUsers()[0].DownloadedKbToday, 1200);
  EXPECT_EQ(visit.KbLeftToday, -200);
}

TEST_F(IdentificationTest, ShortGamblerFileStopsWithReadPastEnd) {
  auto one = Encode(Gambler("SYSOP"));
  std::vector<uint8_t> bytes(one.begin(), one.end());
  bytes.resize(bytes.size() + 50, 0);
  WriteFileBytes(dir / "GAMBLERS.VTR", bytes);
  terminal.Keys("MARY LOU\r");
  EXPECT_EQ(RunTimeErrorOf([&] { IdentifyGambler(visit); }), 100);
  EXPECT_EQ(FileBytes("GAMBLERS.VTR"), bytes);
}

TEST_F(IdentificationTest, MissingOrBrokenBbsFilesStopBeforeAnyCasinoFileChanges) {
  auto gamblers_before = FileBytes("GAMBLERS.VTR");

  std::filesystem::remove(dir / "USERS.DAT");
  EXPECT_EQ(RunTimeErrorOf([&] { IdentifyGambler(visit); }), 2);
  EXPECT_THAT(Output(), Not(HasSubstr("Please Enter Your Name")));  // opened before the prompt

  WriteUsers({});
  terminal.Keys("SYSOP\r");
  EXPECT_EQ(RunTimeErrorOf([&] { IdentifyGambler(visit); }), 100);

  InstallBoard();
  std::filesystem::remove(dir / "RENEGADE.DAT");
  terminal.Keys("SYSOP\r");
  EXPECT_EQ(RunTimeErrorOf([&] { IdentifyGambler(visit); }), 2);
  EXPECT_EQ(FileBytes("GAMBLERS.VTR"), gamblers_before);

  std::filesystem::remove(dir / "GAMBLERS.VTR");
  WriteConfig(TestConfig(1000));
  terminal.Keys("SYSOP\r");
  EXPECT_EQ(RunTimeErrorOf([&] { IdentifyGambler(visit); }), 2);
  EXPECT_FALSE(FileExists("GAMBLERS.VTR"));
  EXPECT_FALSE(visit.identified);
}

// A BBS file that ends in the middle of a record: the read of that record stops the visit with
// the read's run-time error, before any casino file or BBS file is written.
TEST_F(IdentificationTest, BbsFilesEndingInsideARecordStopWithReadPastEnd) {
  auto one_user = Encode(TestUser("SYSOP", 120, 500, 0, 255));
  std::vector<uint8_t> sysop(one_user.begin(), one_user.end());
  auto config = Encode(TestConfig(1000));
  std::vector<uint8_t> whole_config(config.begin(), config.end());
  struct Case {
    const char* what;
    std::vector<uint8_t> users;
    std::vector<uint8_t> config;
  };
  std::vector<uint8_t> sysop_and_a_part = sysop;
  sysop_and_a_part.resize(sysop.size() + 600, 0x20);
  std::vector<Case> cases = {
      {"user file shorter than one record",
       std::vector<uint8_t>(sysop.begin(), sysop.begin() + 500), whole_config},
      {"user file with a partial last record", sysop_and_a_part, whole_config},
      {"configuration shorter than its record", sysop,
       std::vector<uint8_t>(whole_config.begin(), whole_config.end() - 1)},
  };
  WriteGamblers({Gambler("SYSOP")});
  auto gamblers_before = FileBytes("GAMBLERS.VTR");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(dir / "USERS.DAT", c.users);
    WriteFileBytes(dir / "RENEGADE.DAT", c.config);
    // Past a whole first record, a name that is not in it is sought, so the search reaches the
    // part.
    terminal.Keys(std::string(c.users.size() > sysop.size() ? "MARY LOU" : "SYSOP") + "\r");
    EXPECT_EQ(RunTimeErrorOf([&] { IdentifyGambler(visit); }), 100);
    EXPECT_EQ(FileBytes("USERS.DAT"), c.users);
    EXPECT_EQ(FileBytes("GAMBLERS.VTR"), gamblers_before);
    EXPECT_FALSE(visit.identified);
  }
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

class CallerIdentityTest : public IdentificationTest {
 protected:
  CallerIdentityTest() {
    setup.DropFilePath[1] = "NODE2/DORINFO1.DEF";
    WriteSetup();
    OpenCasinoFiles(visit);
    std::filesystem::create_directory(dir / "NODE2");
    visit.arguments.node = "2";
    visit.NodeNumber = 2;
  }
};

TEST_F(CallerIdentityTest, TheLoggedInUsersNameIsAccepted) {
  WriteText(dir / "NODE2/DORINFO1.DEF", DorInfoText("Mary", "Lou", "\r\n"));
  EXPECT_EQ(Identify("mary lou"), std::nullopt);
  EXPECT_TRUE(visit.identified);
  EXPECT_EQ(visit.user.Name, "MARY LOU");
}

TEST_F(CallerIdentityTest, AnotherUsersNameIsRefusedAsUnknown) {
  WriteText(dir / "NODE2/DORINFO1.DEF", DorInfoText("MARY", "LOU", "\n"));
  auto files_before = AllFiles();
  EXPECT_EQ(Identify("SYSOP"), 0);
  EXPECT_THAT(Output(), HasSubstr("Name Not Found In RENEGADE.DAT"));
  EXPECT_EQ(AllFiles(), files_before);
  EXPECT_FALSE(visit.identified);
}

TEST_F(CallerIdentityTest, AnUnreadableDropFileRefusesEveryName) {
  EXPECT_EQ(Identify("MARY LOU"), 0);  // no drop file at all
  WriteText(dir / "NODE2/DORINFO1.DEF", "ONLY\r\nFOUR\r\nLINES\r\nHERE\r\n");
  EXPECT_EQ(Identify("MARY LOU"), 0);
  EXPECT_FALSE(visit.identified);
  EXPECT_TRUE(ReadGamblers().empty());
}

// A board that protects one node protects them all: the others have no drop file to vouch for
// the caller, so every name is refused there, and the SysOp is told why.
TEST_F(CallerIdentityTest, NodesWithoutADropFileRefuseEveryName) {
  for (const char* node : {"0", "1", "3", "4", "5", "200", "258", "x", ""}) {
    SCOPED_TRACE(node);
    visit.arguments.node = node;
    errors.str("");
    EXPECT_EQ(Identify("SYSOP"), 0);
    EXPECT_FALSE(visit.identified);
    EXPECT_THAT(errors.str(), HasSubstr("the visit is refused"));
  }
  EXPECT_TRUE(ReadGamblers().empty());
}

// Without a drop file anywhere (local play) the typed name is taken on any node.
TEST_F(IdentificationTest, ABoardWithoutDropFilesTakesTheTypedNameOnEveryNode) {
  for (const char* node : {"0", "1", "5", "200", "x"}) {
    SCOPED_TRACE(node);
    visit.arguments.node = node;
    visit.gambler = GamblerRecord();
    visit.identified = false;
    EXPECT_EQ(Identify("SYSOP"), std::nullopt);
    EXPECT_TRUE(visit.identified);
  }
  EXPECT_EQ(errors.str(), "");
}

// The drop file is checked even when the name is not in the user file, so that the SysOp hears
// of a node that can never let anyone in; the unknown name is told too.
TEST_F(CallerIdentityTest, AnUnknownNameOnANodeWithoutADropFileStillTellsTheSysop) {
  visit.arguments.node = "5";
  EXPECT_EQ(Identify("NOBODY"), 0);
  EXPECT_EQ(errors.str(),
            "vantorra: SETUP.VTR names drop files, but none for node 5 (nodes 1-4 only), and the "
            "command line gives none: the visit is refused\n"
            "vantorra: the name \"NOBODY\" is not in the BBS user file " +
                (dir / "USERS.DAT").string() + ": the visit is refused\n");
}

}  // namespace
}  // namespace vtr::testing

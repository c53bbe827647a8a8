/*
 * Runs the installer in process through RunInit on a fresh temporary folder, then reads the
 * written files back as records or raw bytes and checks them with the exit code and the printed
 * text. Code 0 means the run did its work, 1 that something already in the folder stopped it, and
 * 2 that the arguments were wrong. The folder keeps its contents between runs within one test, so
 * the overwrite tests depend on the order of their runs. The last test uses the visit fixture
 * instead and logs a caller in to the demo board.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "common/own_users.h"
#include "common/text.h"
#include "init/demo_bbs.h"
#include "init/installer.h"
#include "init/shipped_setup.h"
#include "platform/files/posix_file_system.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

using ::testing::HasSubstr;

class InitTest : public ::testing::Test {
 protected:
  // Both streams are emptied first because a string stream accumulates, so an assertion on the
  // output sees the latest run only. The files in the folder are left as the previous run made
  // them.
  int Run(std::vector<std::string> arguments, int weekday = 3) {
    out.str("");
    err.str("");
    return RunInit(arguments, weekday, out, err);
  }
  std::string Dir() const { return dir.path().string(); }

  // Cuts a file into consecutive Record::kSize pieces and decodes each. The loop bound leaves out
  // a short tail, so no span reaches past the buffer: with a size of 100, a file of 250 bytes
  // gives two records and a failed check for the 50 left over. An empty file passes that check and
  // gives no records, which is why callers also assert the count.
  template <typename Record, typename Decode>
  std::vector<Record> Records(const std::string& name, Decode decode) const {
    std::vector<uint8_t> bytes = ReadFileBytes(dir / name);
    EXPECT_EQ(bytes.size() % Record::kSize, 0u) << name;
    std::vector<Record> records;
    for (size_t at = 0; at + Record::kSize <= bytes.size(); at += Record::kSize) {
      records.push_back(
          decode(std::span<const uint8_t, Record::kSize>(bytes.data() + at, Record::kSize)));
    }
    return records;
  }

  TempDir dir;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(InitTest, HelpAndVersionAnswerWithoutWritingAnything) {
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_THAT(out.str(), HasSubstr("Usage: vantorra-init [--force] [--demo] DIR"));
  EXPECT_EQ(Run({"--version"}), 0);
  // Comparing the whole text works only because Run has emptied the help text out of the stream.
  EXPECT_EQ(out.str(), "vantorra-init (Vantorra) 1.00\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(InitTest, WritesTheShippedSetup) {
  // Weekday 5 differs from the default of Run, so the check on ListWeekday shows that the argument
  // itself reaches the file.
  EXPECT_EQ(Run({Dir()}, 5), 0);
  auto setups = Records<SetupRecord>("SETUP.VTR", DecodeSetupRecord);
  ASSERT_EQ(setups.size(), 1u);
  const SetupRecord& setup = setups[0];
  EXPECT_EQ(setup.ListWeekday, 5);
  EXPECT_EQ(setup.BbsUserPath, "USERS.DAT");
  EXPECT_EQ(setup.BbsConfigPath, "RENEGADE.DAT");
  for (const auto& path : setup.DropFilePath) EXPECT_EQ(path, "");
  for (int game = 0; game < kGames; ++game) {
    EXPECT_EQ(setup.MaxPlays[game], 20) << game;
    for (int colour = 0; colour < kColours; ++colour) {
      // Amounts like these are checked by range, not by exact value, so the shipped numbers can be
      // tuned within the bounds without touching the test.
      EXPECT_GE(setup.MaxWinnings[game][colour], 100);
      EXPECT_LE(setup.MaxWinnings[game][colour], 1000);
    }
  }
  EXPECT_EQ(setup.ChipRate, (ByColour<uint8_t>{10, 10, 10}));
  EXPECT_EQ(setup.LoanRatio, (ByColour<uint16_t>{4, 4, 4}));
  EXPECT_EQ(setup.InterestRate, (ByColour<uint8_t>{0, 0, 0}));
  for (int colour = 0; colour < kColours; ++colour) {
    EXPECT_GT(setup.MaxAccount[colour], 0);
    EXPECT_GT(setup.MaxDepositPerDay[colour], 0);
    EXPECT_GT(setup.MaxWithdrawPerDay[colour], 0);
    EXPECT_GT(setup.MaxLoan[colour], 0);
    EXPECT_GT(setup.BirthdayGift[colour], 0);
    // One day's deposit limit must not exceed what the account may hold.
    EXPECT_LE(setup.MaxDepositPerDay[colour], setup.MaxAccount[colour]);
  }
  for (int32_t rate : setup.ExchangeRate) EXPECT_GT(rate, 0);
  EXPECT_THAT(out.str(), HasSubstr("SETUP.VTR"));
}

// The two lists share no number and together hold 18 + 18 = 36, so zero has neither colour. The
// colours do not simply follow odd and even: odd numbers are red from 1 to 10 and 19 to 28, even
// ones from 11 to 18 and 29 to 36.
TEST_F(InitTest, RouletteColoursSplitOneToThirtySix) {
  SetupRecord setup = ShippedSetup(0);
  EXPECT_EQ(setup.RouletteRed, (std::array<uint8_t, 18>{1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23,
                                                        25, 27, 30, 32, 34, 36}));
  EXPECT_EQ(setup.RouletteBlack, (std::array<uint8_t, 18>{2, 4, 6, 8, 10, 11, 13, 15, 17, 20, 22,
                                                          24, 26, 28, 29, 31, 33, 35}));
}

// The file itself holds the numbers the roulette board colours red and black, in order.
TEST_F(InitTest, WritesTheRouletteListsAsTheBoardShowsThem) {
  EXPECT_EQ(Run({Dir()}), 0);
  const std::vector<uint8_t> bytes = ReadFileBytes(dir / "SETUP.VTR");
  // The size must be asserted fatally, since the iterators below would run past the end of a
  // shorter file.
  ASSERT_EQ(bytes.size(), SetupRecord::kSize);
  // Red takes the 18 bytes from 14096 up to 14114, and black runs from there to the end of the
  // record. A field added or resized before them would shift both and fail here.
  EXPECT_EQ(
      std::vector<uint8_t>(bytes.begin() + 14096, bytes.begin() + 14114),
      (std::vector<uint8_t>{1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36}));
  EXPECT_EQ(
      std::vector<uint8_t>(bytes.begin() + 14114, bytes.end()),
      (std::vector<uint8_t>{2, 4, 6, 8, 10, 11, 13, 15, 17, 20, 22, 24, 26, 28, 29, 31, 33, 35}));
}

TEST_F(InitTest, RefusesToOverwriteUnlessForced) {
  // Three bytes are no valid setup record, yet the run must still refuse: the name being taken is
  // enough, whatever the file holds.
  WriteFileBytes(dir / "SETUP.VTR", {1, 2, 3});
  EXPECT_EQ(Run({Dir()}), 1);
  EXPECT_THAT(err.str(), HasSubstr("already exists"));
  EXPECT_EQ(ReadFileBytes(dir / "SETUP.VTR"), (std::vector<uint8_t>{1, 2, 3}));

  EXPECT_EQ(Run({"--force", Dir()}), 0);
  EXPECT_EQ(ReadFileBytes(dir / "SETUP.VTR").size(), SetupRecord::kSize);
}

TEST_F(InitTest, DemoNeverReplacesABoardsUserFileUnlessForced) {
  WriteFileBytes(dir / "USERS.DAT", {9, 9});
  EXPECT_EQ(Run({"--demo", Dir()}), 1);
  EXPECT_EQ(ReadFileBytes(dir / "USERS.DAT"), (std::vector<uint8_t>{9, 9}));
  // The obstacle is USERS.DAT, but SETUP.VTR must be absent too. A refused run writes none of its
  // files, so the check for existing names has to come before the first write.
  EXPECT_FALSE(std::filesystem::exists(dir / "SETUP.VTR"));
  // The options follow the folder here, which shows that their position does not matter.
  EXPECT_EQ(Run({Dir(), "--demo", "--force"}), 0);
  EXPECT_EQ(ReadFileBytes(dir / "USERS.DAT").size() % BbsUserRecord::kSize, 0u);
}

TEST_F(InitTest, DemoWritesABbsThatDecodes) {
  EXPECT_EQ(Run({"--demo", Dir()}), 0);
  auto users = Records<BbsUserRecord>("USERS.DAT", DecodeBbsUserRecord);
  ASSERT_GE(users.size(), 4u);
  ASSERT_LE(users.size(), 5u);
  std::set<std::string> names;
  int birthdays = 0;
  for (const auto& user : users) {
    names.insert(user.Name);
    // The comparison is evaluated before the addition, so each matching user adds one. Exactly one
    // demo user has this birthday, and the login test at the end expects it of MARY LOU.
    birthdays += user.Birthday == "12-24-70";
    EXPECT_EQ(user.Name, UpperCase(user.Name));
  }
  // A set drops duplicates, so equal sizes mean that no two demo users share a name.
  EXPECT_EQ(names.size(), users.size());
  EXPECT_TRUE(names.count("SYSOP"));
  EXPECT_TRUE(names.count("JOHN SMITH-JONES"));
  EXPECT_TRUE(names.count("MARY LOU"));
  EXPECT_EQ(birthdays, 1);

  auto configs = Records<BbsConfigRecord>("RENEGADE.DAT", DecodeBbsConfigRecord);
  ASSERT_EQ(configs.size(), 1u);
  for (const auto& user : users) {
    // The security level of a user is the index into the limits, so every level given to a demo
    // user needs a positive entry.
    EXPECT_GT(configs[0].DailyKbLimit[user.SecurityLevel], 0) << user.Name;
  }
  EXPECT_LT(configs[0].DailyKbLimit[10], configs[0].DailyKbLimit[255]);
}

// The door's own files beside SETUP.VTR, which names them: an empty user file and a configuration
// that carries the door's mark, the new caller's file points and the allowance of every level.
TEST_F(InitTest, OwnUsersWritesTheDoorsOwnUserFileAndConfiguration) {
  EXPECT_EQ(Run({"--own-users", Dir()}), 0);
  auto setups = Records<SetupRecord>("SETUP.VTR", DecodeSetupRecord);
  ASSERT_EQ(setups.size(), 1u);
  EXPECT_EQ(setups[0].BbsUserPath, "VTRUSERS.DAT");
  EXPECT_EQ(setups[0].BbsConfigPath, "VTRCONFG.DAT");
  EXPECT_TRUE(ReadFileBytes(dir / "VTRUSERS.DAT").empty());
  auto configs = Records<BbsConfigRecord>("VTRCONFG.DAT", DecodeBbsConfigRecord);
  ASSERT_EQ(configs.size(), 1u);
  // The record is passed as raw bytes because the door's own settings are read from the same bytes
  // as the BBS configuration. An empty result would mean that the file is not recognised as the
  // door's own.
  std::optional<OwnUsersConfig> own = ReadOwnUsersConfig(configs[0].raw);
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(own->user_file, "VTRUSERS.DAT");
  EXPECT_EQ(own->NewUserFilePoints, 100);
  PosixFileSystem files;
  // The names are given just as SETUP.VTR stores them, relative to the folder, and the kind is
  // worked out from the real files on disk.
  EXPECT_EQ(ReadBoardKind(files, dir.path(), "VTRUSERS.DAT", "VTRCONFG.DAT").kind,
            BoardKind::kOwnUsers);
}

struct AllowanceCase {
  int level;
  int16_t kilobytes;
};

// The README's table of daily allowances, at both ends of every band.
TEST_F(InitTest, OwnUsersAllowanceGrowsWithTheSecurityLevel) {
  ASSERT_EQ(Run({"--own-users", Dir()}), 0);
  auto configs = Records<BbsConfigRecord>("VTRCONFG.DAT", DecodeBbsConfigRecord);
  ASSERT_EQ(configs.size(), 1u);
  // Six bands are tested at their first and last level, and 255 stands alone. A boundary off by
  // one shows at once: if level 10 still counted as the lowest band, it would give 500 instead of
  // 1000. The first element spells out its type because the list type cannot be deduced from bare
  // braces.
  for (AllowanceCase c : {AllowanceCase{0, 500},
                          {9, 500},
                          {10, 1000},
                          {19, 1000},
                          {20, 2000},
                          {49, 2000},
                          {50, 5000},
                          {99, 5000},
                          {100, 10000},
                          {199, 10000},
                          {200, 20000},
                          {254, 20000},
                          {255, 30000}}) {
    EXPECT_EQ(configs[0].DailyKbLimit[size_t(c.level)], c.kilobytes) << "level " << c.level;
  }
}

// --force replaces the configuration, never the callers the door has added.
TEST_F(InitTest, OwnUsersKeepsTheDoorsUserFileEvenWhenForced) {
  ASSERT_EQ(Run({"--own-users", Dir()}), 0);
  // Stands for a caller the door added after installation. The later comparison is byte for byte,
  // so even a rewrite with an empty file would be noticed.
  const std::vector<uint8_t> callers =
      RecordBytes(std::vector<BbsUserRecord>{TestUser("MARY LOU", 45, 100, 0, 50)});
  WriteFileBytes(dir / "VTRUSERS.DAT", callers);
  EXPECT_EQ(Run({"--own-users", Dir()}), 1) << "refused without --force";
  EXPECT_EQ(Run({"--force", "--own-users", Dir()}), 0);
  EXPECT_EQ(ReadFileBytes(dir / "VTRUSERS.DAT"), callers);
  EXPECT_THAT(out.str(), HasSubstr("Kept " + (dir / "VTRUSERS.DAT").string() + "\n"));
  EXPECT_THAT(out.str(), HasSubstr("Wrote " + (dir / "VTRCONFG.DAT").string() + "\n"));
}

// A symbolic link where a file goes is a name in use: without --force it is refused, even when it
// points at nothing; with --force the link itself is replaced and what it points at is left alone.
TEST_F(InitTest, ALinkInPlaceOfAFileIsReplacedNeverWrittenThrough) {
  // The link targets live in a second temporary folder, so damage to them can only come from
  // writing through a link.
  TempDir outside;
  WriteFileBytes(outside / "precious", {4, 5, 6});
  std::filesystem::create_symlink(outside / "precious", dir / "SETUP.VTR");
  // The target is never created. A check that follows links would report this name as free, so the
  // installer has to look at the link itself.
  std::filesystem::create_symlink(outside / "nothing", dir / "RENEGADE.DAT");
  EXPECT_EQ(Run({Dir()}), 1);
  EXPECT_EQ(Run({"--demo", Dir()}), 1) << "a link to nothing is still in the way";
  EXPECT_FALSE(std::filesystem::exists(dir / "USERS.DAT"));

  EXPECT_EQ(Run({"--force", "--demo", Dir()}), 0);
  EXPECT_EQ(ReadFileBytes(outside / "precious"), (std::vector<uint8_t>{4, 5, 6}));
  // Writing through the dangling link would have created this file.
  EXPECT_FALSE(std::filesystem::exists(outside / "nothing"));
  for (const char* name : {"SETUP.VTR", "RENEGADE.DAT"}) {
    // symlink_status does not follow links, so a regular file here means that the link is gone.
    // Plain status would also accept a link to a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir / name)))
        << name;
  }
  EXPECT_EQ(ReadFileBytes(dir / "SETUP.VTR").size(), SetupRecord::kSize);
}

// Each file is written beside its place and then put there whole; nothing else stays behind, and
// what a run cut short left beside a file does not stop the next one.
TEST_F(InitTest, WritesEachFileWholeAndLeavesNothingBeside) {
  // Plays the leftover of an interrupted run, under the name the installer uses for its temporary
  // file.
  WriteFileBytes(dir / "SETUP.VTR.vtr-init", {7});
  EXPECT_EQ(Run({"--own-users", Dir()}), 0);
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.insert(entry.path().filename().string());
  }
  // The exact set also proves that the leftover file is gone, not merely ignored.
  EXPECT_EQ(names, (std::set<std::string>{"SETUP.VTR", "VTRUSERS.DAT", "VTRCONFG.DAT"}));
  EXPECT_EQ(ReadFileBytes(dir / "SETUP.VTR").size(), SetupRecord::kSize);
}

TEST_F(InitTest, OwnUsersAndTheDemoBoardAreTwoDifferentBoards) {
  EXPECT_EQ(Run({"--own-users", "--demo", Dir()}), 2);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(InitTest, BadArgumentsShowTheUsage) {
  // In turn: no arguments, no folder, an unknown option, two folders, and an empty folder name.
  for (std::vector<std::string> arguments :
       {std::vector<std::string>{}, {"--demo"}, {"--frobnicate", Dir()}, {Dir(), Dir()}, {""}}) {
    EXPECT_EQ(Run(arguments), 2);
    EXPECT_THAT(err.str(), HasSubstr("Usage: vantorra-init"));
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "SETUP.VTR"));
}

// The shipped files are a working installation: a demo user logs in.
using ShippedInstallationTest = VisitFixture;

TEST_F(ShippedInstallationTest, ADemoUserCanLogIn) {
  std::ostringstream ignored;
  // The demo board has to be installed before LogIn, because the visit reads its files from this
  // same folder.
  ASSERT_EQ(RunInit({"--demo", dir.path().string()}, 1, ignored, ignored), 0);
  // Typed in lower case while the user file holds MARY LOU, so the lookup must not depend on case.
  LogIn("mary lou");
  EXPECT_TRUE(visit.identified);
  EXPECT_EQ(visit.user.Birthday, "12-24-70");
  EXPECT_GT(visit.KbLeftToday, 0);
  EXPECT_EQ(ReadGamblers().size(), 1u);
}

}  // namespace
}  // namespace vtr::testing

// The door's own configuration in the setup program: the Own Users screen (key O) and the
// configuration text, on a folder made for the door's own users and on one with a BBS user file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/own_users.h"
#include "setup_fixture.h"
#include "setup_program_fixture.h"
#include "support/memory_file_system.h"

namespace vtr::testing {
namespace {

using Bytes = std::vector<uint8_t>;

// Where VTRCONFG.DAT keeps what the Own Users screen edits.
constexpr size_t kNewUserFilePoints = 92;
constexpr size_t kAllowancesFlag = 95;
constexpr size_t kDailyMinutes = 1024;     // + 2 x level
constexpr size_t kDailyFilePoints = 1536;  // + 2 x level
constexpr size_t kDailyKbLimit = 5379;     // + 2 x level

void PutI16(Bytes& bytes, size_t offset, int16_t value) {
  PutWord(bytes, offset, static_cast<uint16_t>(value));
}
void PutLevels(Bytes& bytes, size_t table, int lowest, int highest, int16_t value) {
  for (int level = lowest; level <= highest; ++level) PutI16(bytes, table + 2 * level, value);
}

// The download allowance by security level of a folder made with vantorra-init --own-users.
int16_t ShippedKilobytes(int level) {
  if (level == 255) return 30000;
  if (level >= 200) return 20000;
  if (level >= 100) return 10000;
  if (level >= 50) return 5000;
  if (level >= 20) return 2000;
  if (level >= 10) return 1000;
  return 500;
}

class OwnUsersSetupTest : public SetupProgramFixture {
 protected:
  OwnUsersSetupTest() {
    SetupRecord setup = PatternedSetup();
    setup.BbsUserPath = "VTRUSERS.DAT";
    setup.BbsConfigPath = "VTRCONFG.DAT";
    files.SetFile(setup_path, BytesOf(setup));
    files.SetFile(folder / "VTRUSERS.DAT", {});
    WriteConfig(true);
  }

  // A configuration of the door's own with a pattern in every byte nothing reads, the shipped
  // download allowance but for level 30 (its band's levels then differ), and, when `allowances`,
  // the default minutes and file points but for level 12.
  void WriteConfig(bool allowances) {
    BbsConfigRecord config;
    for (size_t i = 0; i < config.raw.size(); ++i) config.raw[i] = uint8_t(i * 11 + 5);
    for (int level = 0; level < 256; ++level) config.DailyKbLimit[level] = ShippedKilobytes(level);
    config.DailyKbLimit[30] = 2500;
    OwnUsersConfig own{"VTRUSERS.DAT", 100};
    if (allowances) {
      own.allowances = DefaultDailyAllowances();
      own.allowances->DailyMinutes[12] = 99;
    }
    WriteOwnUsersConfig(config, own);
    const auto bytes = Encode(config);
    config_before.assign(bytes.begin(), bytes.end());
    files.SetFile(config_path, config_before);
  }

  int Run(const std::vector<std::string>& arguments = {}) {
    out.str("");
    err.str("");
    return RunOn(files, folder, arguments);
  }

  // The text of the terminal's row from a column on.
  std::string Shown(Position at, int length) const { return terminal.screen().TextAt(at, length); }

  const std::filesystem::path folder = "/casino";
  const std::filesystem::path setup_path = folder / "SETUP.VTR";
  const std::filesystem::path config_path = folder / "VTRCONFG.DAT";
  MemoryFileSystem files{folder};
  Bytes config_before;
};

TEST_F(OwnUsersSetupTest, ShowsTheValuesOfEachBandAndMarksABandWhoseLevelsDiffer) {
  terminal.Keys("O").Then([&] {
    EXPECT_EQ(Shown({62, 3}, 5), "100  ");
    const char* kilobytes[] = {"500  ", "1000 ", "2000 ", "5000 ", "10000", "20000", "30000"};
    const char* minutes[] = {"10   ", "20   ", "30   ", "45   ", "60   ", "90   ", "120  "};
    for (int band = 0; band < 7; ++band) {
      EXPECT_EQ(Shown({28, 10 + band}, 5), kilobytes[band]) << "band " << band + 1;
      EXPECT_EQ(Shown({44, 10 + band}, 5), minutes[band]) << "band " << band + 1;
    }
    // Levels 20-49 hold 2000 and 2500, levels 10-19 20 and 99 minutes: the lowest, and the mark.
    EXPECT_EQ(Shown({34, 12}, 1), "*");
    EXPECT_EQ(terminal.screen().At({34, 12}).attribute, kKeyColour);
    EXPECT_EQ(Shown({50, 11}, 1), "*");
    EXPECT_EQ(Shown({34, 11}, 1), " ");
    EXPECT_EQ(Shown({66, 11}, 1), " ");
    EXPECT_EQ(terminal.screen().At({28, 10}).attribute, kValueColour);
  });
  terminal.Keys("\x1bX");
  EXPECT_EQ(Run(), 0) << err.str();
  EXPECT_EQ(Differences(files.FileBytes(config_path), config_before), "") << "nothing edited";
}

// A band edited is written into every level of it; a band not edited keeps each level's value,
// uneven or not; every other byte of the record stays as read.
TEST_F(OwnUsersSetupTest, SavingWritesTheEditedBandsWholeAndNothingElse) {
  terminal.Keys(
      "O"
      "N250\r"
      "K3"
      "4000\r"
      "M7"
      "200\r"
      "F5"
      "40000\r"
      "\x1b"
      "X");
  EXPECT_EQ(Run(), 0) << err.str();
  Bytes expected = config_before;
  PutI16(expected, kNewUserFilePoints, 250);
  PutLevels(expected, kDailyKbLimit, 20, 49, 4000);
  PutLevels(expected, kDailyMinutes, 255, 255, 200);
  PutLevels(expected, kDailyFilePoints, 100, 199, 32767);  // 40000 is more than a level holds
  EXPECT_EQ(Differences(files.FileBytes(config_path), expected), "");
}

// A row key alone goes through kilobytes, minutes and file points; Enter on an empty field keeps
// the band as it is, Esc stops the row.
TEST_F(OwnUsersSetupTest, ARowKeyAloneEditsTheBandInTurn) {
  terminal.Keys(
      "O"
      "1600\r\x1b"
      "2\r33\r\r"
      "\x1b"
      "X");
  EXPECT_EQ(Run(), 0) << err.str();
  Bytes expected = config_before;
  PutLevels(expected, kDailyKbLimit, 0, 9, 600);
  PutLevels(expected, kDailyMinutes, 10, 19, 33);  // level 12's 99 too: the band is edited
  EXPECT_EQ(Differences(files.FileBytes(config_path), expected), "");
}

// A configuration written before the casino's own allowances existed is shown the defaults, and
// a save writes them (with the mark that they are there), whatever else was edited.
TEST_F(OwnUsersSetupTest, AConfigurationWithoutAllowancesGetsTheDefaults) {
  WriteConfig(false);
  terminal.Keys("O").Then([&] {
    EXPECT_EQ(Shown({44, 16}, 5), "120  ");
    EXPECT_EQ(Shown({60, 16}, 5), "300  ");
  });
  terminal.Keys("\x1bX");
  EXPECT_EQ(Run(), 0) << err.str();
  Bytes expected = config_before;
  expected[kAllowancesFlag] = 1;
  const DailyAllowances defaults = DefaultDailyAllowances();
  for (int level = 0; level < 256; ++level) {
    PutI16(expected, kDailyMinutes + 2 * level, defaults.DailyMinutes[level]);
    PutI16(expected, kDailyFilePoints + 2 * level, defaults.DailyFilePoints[level]);
  }
  EXPECT_EQ(Differences(files.FileBytes(config_path), expected), "");
}

// On a folder with a BBS user file the screen says what it is for, takes no edit and writes
// nothing into the BBS's configuration.
TEST_F(OwnUsersSetupTest, ABoardWithABbsUserFileIsToldAndNothingChanges) {
  SetupRecord setup = PatternedSetup();
  setup.BbsUserPath = "USERS.DAT";
  setup.BbsConfigPath = "RENEGADE.DAT";
  files.SetFile(setup_path, BytesOf(setup));
  Bytes renegade(BbsConfigRecord::kSize);
  for (size_t i = 0; i < renegade.size(); ++i) renegade[i] = uint8_t(i * 3 + 1);
  files.SetFile(folder / "RENEGADE.DAT", renegade);
  terminal.Keys("O").Then([&] {
    EXPECT_EQ(Shown({4, 20}, 37), "For boards whose users the door keeps");
  });
  terminal.Keys("N250\rK1500\r\x1b").Then([&] {
    EXPECT_EQ(Shown({34, 3}, 13), "Setup Program") << "Esc returned to the main screen";
  });
  terminal.Keys("X");
  EXPECT_EQ(Run(), 0) << err.str();
  EXPECT_EQ(files.FileBytes(folder / "RENEGADE.DAT"), renegade);
  EXPECT_EQ(files.FileBytes(setup_path), BytesOf(setup));
  EXPECT_EQ(files.FileBytes(config_path), config_before);
}

// The configuration text: the own users' lines go out and come back; an import writes only what
// differs, and refuses a value out of range or own users' lines on a board that has none.
TEST_F(OwnUsersSetupTest, ExportThenImportChangesNothing) {
  ASSERT_EQ(Run({"--export", "board.txt"}), 0) << err.str();
  const Bytes text_bytes = files.FileBytes(folder / "board.txt");
  const std::string text(text_bytes.begin(), text_bytes.end());
  EXPECT_NE(text.find("\nown_users.new_user_file_points = 100\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nown_users.kilobytes_a_day = 500 1000 2000 5000 10000 20000 30000\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\nown_users.minutes_a_day = 10 20 30 45 60 90 120\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\nown_users.file_points_a_day = 5 10 20 50 100 200 300\n"),
            std::string::npos)
      << text;
  const Bytes setup_before = files.FileBytes(setup_path);
  ASSERT_EQ(Run({"--import", "board.txt"}), 0) << err.str();
  EXPECT_NE(out.str().find("nothing was written"), std::string::npos) << out.str();
  EXPECT_EQ(files.FileBytes(config_path), config_before);
  EXPECT_EQ(files.FileBytes(setup_path), setup_before);
}

TEST_F(OwnUsersSetupTest, AnImportWritesTheBandsThatDiffer) {
  const std::string text =
      "own_users.minutes_a_day = 10 20 30 45 60 90 150\n"
      "own_users.kilobytes_a_day = 500 1000 2000 5000 10000 20000 30000\n"
      "own_users.new_user_file_points = 120\n";
  files.SetFile(folder / "board.txt", Bytes(text.begin(), text.end()));
  const Bytes setup_before = files.FileBytes(setup_path);
  ASSERT_EQ(Run({"--import", "board.txt"}), 0) << err.str();
  Bytes expected = config_before;
  PutLevels(expected, kDailyMinutes, 255, 255, 150);
  PutI16(expected, kNewUserFilePoints, 120);
  // 2000 is the value shown for levels 20-49: level 30 keeps its 2500.
  EXPECT_EQ(Differences(files.FileBytes(config_path), expected), "");
  EXPECT_EQ(files.FileBytes(setup_path), setup_before);
  EXPECT_NE(out.str().find("VTRCONFG.DAT: changed own_users.new_user_file_points "
                           "own_users.minutes_a_day"),
            std::string::npos)
      << out.str();
}

struct RefusedOwnCase {
  const char* name;
  bool bbs_board;
  std::string line;
  std::string problem;
};

class RefusedOwnUsersTextTest : public OwnUsersSetupTest,
                                public ::testing::WithParamInterface<RefusedOwnCase> {};

TEST_P(RefusedOwnUsersTextTest, IsRefusedAndNothingIsWritten) {
  const RefusedOwnCase& c = GetParam();
  if (c.bbs_board) {
    SetupRecord setup = PatternedSetup();
    setup.BbsUserPath = "USERS.DAT";
    setup.BbsConfigPath = "VTRCONFG.DAT";  // the door's own, but kept with another user file
    files.SetFile(setup_path, BytesOf(setup));
  }
  const Bytes setup_before = files.FileBytes(setup_path);
  const std::string text = "games.hi_lo.max_plays = 3\n" + c.line + "\n";
  files.SetFile(folder / "board.txt", Bytes(text.begin(), text.end()));
  EXPECT_EQ(Run({"--import", "board.txt"}), kSetupCannotRun);
  EXPECT_NE(err.str().find("line 2: " + c.problem), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("was not changed"), std::string::npos) << err.str();
  EXPECT_EQ(files.FileBytes(config_path), config_before);
  EXPECT_EQ(files.FileBytes(setup_path), setup_before);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedOwnUsersTextTest,
    ::testing::Values(
        RefusedOwnCase{"AboveTheRange", false, "own_users.file_points_a_day = 1 2 3 4 5 6 40000",
                       "own_users.file_points_a_day: 40000 is not in 0-32767"},
        RefusedOwnCase{"Negative", false, "own_users.new_user_file_points = -5",
                       "own_users.new_user_file_points: -5 is not in 0-32767"},
        RefusedOwnCase{"TooFewBands", false, "own_users.kilobytes_a_day = 1 2 3",
                       "own_users.kilobytes_a_day takes 7 numbers (0-32767)"},
        RefusedOwnCase{"AnUnknownField", false, "own_users.hours_a_day = 1",
                       "no field is called \"own_users.hours_a_day\""},
        RefusedOwnCase{"ABoardWithABbsUserFile", true, "own_users.new_user_file_points = 5",
                       "the own_users lines are for a board whose users the door keeps"}),
    CaseName);

}  // namespace
}  // namespace vtr::testing

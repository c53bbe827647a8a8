#include "common/own_users.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/memory_file_system.h"

namespace vtr::testing {
namespace {

// Copies the encoded record into a vector, so that a case can hold it as optional content or
// shorten it.
std::vector<uint8_t> Bytes(const BbsConfigRecord& config) {
  auto bytes = Encode(config);
  return {bytes.begin(), bytes.end()};
}

BbsConfigRecord OwnConfig(const std::string& user_file) {
  BbsConfigRecord config;
  for (size_t level = 0; level < config.DailyKbLimit.size(); ++level) {
    // Each level gets a different limit, so a single overwritten or shifted entry shows up. Level
    // 255 gives 25500, which still fits in an int16_t.
    config.DailyKbLimit[level] = int16_t(level * 100);
  }
  // The mark goes in after the limits are set; had it overwritten one of them, the comparison
  // after decoding would fail.
  WriteOwnUsersConfig(config, {user_file, -7});
  return config;
}

// The door's own fields sit beside the fields the casino reads, never over them.
TEST(OwnUsersRecordsTest, TheDoorsOwnFieldsLeaveTheBoardsFieldsAsTheyAre) {
  BbsConfigRecord config = OwnConfig("VTRUSERS.DAT");
  BbsConfigRecord read = DecodeBbsConfigRecord(Encode(config));
  for (size_t level = 0; level < read.DailyKbLimit.size(); ++level) {
    EXPECT_EQ(read.DailyKbLimit[level], int16_t(level * 100)) << level;
  }
  std::optional<OwnUsersConfig> own = ReadOwnUsersConfig(Encode(config));
  // Stops the test here when no mark is found, because the next lines dereference the optional.
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(own->user_file, "VTRUSERS.DAT");
  EXPECT_EQ(own->NewUserFilePoints, -7);

  BbsUserRecord user;
  user.Name = std::string(36, 'N');
  user.Birthday = "12-24-70";
  user.TimeLeft = -2;
  user.FilePoints = -3;
  user.DownloadedKbToday = 65535;
  user.SecurityLevel = 255;
  // The day is set last, after fields holding negative numbers and the largest 16-bit and 8-bit
  // values, so the checks below would notice if storing it disturbed one of them.
  SetOwnUserDay(user, 20261225);
  BbsUserRecord back = DecodeBbsUserRecord(Encode(user));
  EXPECT_EQ(back.Name, user.Name);
  EXPECT_EQ(back.Birthday, "12-24-70");
  EXPECT_EQ(back.TimeLeft, -2);
  EXPECT_EQ(back.FilePoints, -3);
  EXPECT_EQ(back.DownloadedKbToday, 65535);
  EXPECT_EQ(back.SecurityLevel, 255);
  EXPECT_EQ(OwnUserDay(back), 20261225u);
}

// The board's number of the user goes through the record and back beside the day; bytes never
// stamped carry no number, whatever they hold (an earlier version's record, a BBS's own).
TEST(OwnUsersRecordsTest, TheBoardsUserNumberSurvivesTheRecordAndIsNoneUnstamped) {
  BbsUserRecord user;
  for (size_t i = 0; i < user.raw.size(); ++i) user.raw[i] = uint8_t(i * 13 + 5);
  EXPECT_EQ(OwnUserNumber(user), 0u);
  user.raw.fill(0);
  EXPECT_EQ(OwnUserNumber(user), 0u);
  SetOwnUserNumber(user, 4000000000u);
  SetOwnUserDay(user, 20261225);
  BbsUserRecord back = DecodeBbsUserRecord(Encode(user));
  EXPECT_EQ(OwnUserNumber(back), 4000000000u);
  EXPECT_EQ(OwnUserDay(back), 20261225u);
  back.raw[1506] ^= 1;  // a number changed on the way is no number
  EXPECT_EQ(OwnUserNumber(back), 0u);
}

// The package and the allowance tables go through the record's bytes and back; a configuration
// written before they existed reads as no package and no allowances.
TEST(OwnUsersRecordsTest, PackageAndAllowancesSurviveTheRecord) {
  BbsConfigRecord config = OwnConfig("VTRUSERS.DAT");
  std::optional<OwnUsersConfig> old = ReadOwnUsersConfig(Encode(config));
  ASSERT_TRUE(old.has_value());
  EXPECT_EQ(old->package, BoardPackage::kUnknown);
  EXPECT_FALSE(old->allowances.has_value());

  OwnUsersConfig own{"VTRUSERS.DAT", 100, BoardPackage::kWwiv, DailyAllowances{}};
  for (size_t level = 0; level < 256; ++level) {
    own.allowances->DailyMinutes[level] = int16_t(level);
    own.allowances->DailyFilePoints[level] = int16_t(-int(level));
  }
  WriteOwnUsersConfig(config, own);
  std::optional<OwnUsersConfig> read = ReadOwnUsersConfig(Encode(config));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->package, BoardPackage::kWwiv);
  ASSERT_TRUE(read->allowances.has_value());
  EXPECT_EQ(read->allowances->DailyMinutes, own.allowances->DailyMinutes);
  EXPECT_EQ(read->allowances->DailyFilePoints, own.allowances->DailyFilePoints);
  BbsConfigRecord decoded = DecodeBbsConfigRecord(Encode(config));
  for (size_t level = 0; level < 256; ++level) {
    EXPECT_EQ(decoded.DailyKbLimit[level], int16_t(level * 100)) << level;
  }
}

// The day, the board's user number and the mark of the casino's own credits each keep their own
// bytes of the door's user record: setting one leaves the others as they were.
TEST(OwnUsersRecordsTest, TheDoorsFieldsOfAUserRecordKeepToTheirOwnBytes) {
  BbsUserRecord user;
  SetOwnUserDay(user, 20270104);
  SetOwnUserNumber(user, 0xFFFFFFF0u);
  MarkCasinoCredits(user);
  BbsUserRecord back = DecodeBbsUserRecord(Encode(user));
  EXPECT_EQ(OwnUserDay(back), 20270104u);
  EXPECT_EQ(OwnUserNumber(back), 0xFFFFFFF0u);
  EXPECT_TRUE(HoldsCasinoCredits(back));

  BbsUserRecord plain;
  SetOwnUserNumber(plain, 7);
  EXPECT_FALSE(HoldsCasinoCredits(plain));
  EXPECT_EQ(OwnUserDay(plain), 0u);
}

TEST(BoardPackageTest, EveryNameReadsBackAsItsPackage) {
  for (std::string_view name : kBoardPackageNames) {
    std::optional<BoardPackage> package = BoardPackageNamed(name);
    ASSERT_TRUE(package.has_value()) << name;
    EXPECT_EQ(BoardPackageWord(*package), name);
  }
  EXPECT_FALSE(BoardPackageNamed("Synchronet").has_value());
  EXPECT_FALSE(BoardPackageNamed("").has_value());
  EXPECT_TRUE(BoardPackageWord(BoardPackage::kUnknown).empty());
  EXPECT_TRUE(BoardPackageWord(BoardPackage(200)).empty());
}

TEST(OwnUsersRecordsTest, ABoardsConfigurationCarriesNoMark) {
  BbsConfigRecord config;
  config.DailyKbLimit.fill(1000);
  EXPECT_FALSE(ReadOwnUsersConfig(Encode(config)).has_value());
}

TEST(OwnUsersRecordsTest, ADayIsItsDateAsANumber) {
  // The number is year * 10000 + month * 100 + day: 19940000 + 300 + 14 = 19940314. Later dates
  // therefore compare as larger numbers.
  EXPECT_EQ(DayNumber(DateTime{.year = 1994, .month = 3, .day = 14}), 19940314u);
  EXPECT_EQ(DayNumber(DateTime{.year = 2027, .month = 1, .day = 1}), 20270101u);
}

struct BoardCase {
  const char* name;
  std::optional<std::vector<uint8_t>> config;  // nothing: no configuration file
  const char* user_path;
  BoardKind kind;
  // Says whether a mismatch message is expected; its wording is not compared, only shown on
  // failure.
  bool mismatch;
  bool damage = false;
};

void PrintTo(const BoardCase& c, std::ostream* out) { *out << c.name; }

class BoardKindTest : public ::testing::TestWithParam<BoardCase> {};

// A folder is the door's own users only when its configuration is the door's and names the very
// user file that SETUP.VTR names; anything else is a board with a BBS user file.
TEST_P(BoardKindTest, TheConfigurationAndTheUserPathTellTheKind) {
  const BoardCase& c = GetParam();
  MemoryFileSystem files;
  const std::filesystem::path door = "/bbs/doors/casino";
  files.AddFolder(door);
  if (c.config) files.SetFile(door / "VTRCONFG.DAT", *c.config);
  BoardReading reading = ReadBoardKind(files, door, c.user_path, "VTRCONFG.DAT");
  EXPECT_EQ(reading.kind, c.kind);
  EXPECT_EQ(!reading.mismatch.empty(), c.mismatch) << reading.mismatch;
  EXPECT_EQ(!reading.damage.empty(), c.damage) << reading.damage;
  // Every file opened while reading must be closed again, also when the configuration is cut short
  // or absent.
  EXPECT_EQ(files.OpenFiles(), 0);
}

std::vector<uint8_t> CutShort(std::vector<uint8_t> bytes) {
  // Drops the last byte only. The input must not be empty, or the size would wrap around to a huge
  // number.
  bytes.resize(bytes.size() - 1);
  return bytes;
}

// A path with "./" in it still names the same file, so it counts as the door's own. Cutting one
// byte off a marked configuration reports damage, while the same cut on an unmarked one reports
// nothing; both fall back to the BBS user file.
INSTANTIATE_TEST_SUITE_P(
    Folders, BoardKindTest,
    ::testing::Values(
        BoardCase{"OwnUsers", Bytes(OwnConfig("VTRUSERS.DAT")), "VTRUSERS.DAT",
                  BoardKind::kOwnUsers, false},
        BoardCase{"OwnUsersSpelledAnotherWay", Bytes(OwnConfig("VTRUSERS.DAT")),
                  "/bbs/doors/casino/./VTRUSERS.DAT", BoardKind::kOwnUsers, false},
        BoardCase{"OwnConfigurationWithAnotherUserFile", Bytes(OwnConfig("VTRUSERS.DAT")),
                  "/bbs/renegade/USERS.DAT", BoardKind::kBbsUserFile, true},
        BoardCase{"BoardsConfiguration", Bytes(BbsConfigRecord{}), "USERS.DAT",
                  BoardKind::kBbsUserFile, false},
        BoardCase{"OwnConfigurationCutShort", CutShort(Bytes(OwnConfig("VTRUSERS.DAT"))),
                  "VTRUSERS.DAT", BoardKind::kBbsUserFile, false, true},
        BoardCase{"BoardsConfigurationCutShort", CutShort(Bytes(BbsConfigRecord{})), "USERS.DAT",
                  BoardKind::kBbsUserFile, false},
        BoardCase{"NoConfiguration", std::nullopt, "VTRUSERS.DAT", BoardKind::kBbsUserFile, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vtr::testing

/*
 * Checks how the casino's files are opened, how the best gamblers are updated and how a visit's
 * own records go back to disk. A test first puts encoded records or raw bytes into the fixture's
 * folder, then runs the store call on a visit and compares the files with what they should hold,
 * mostly byte for byte. Comparing bytes rather than decoded fields catches a rewrite that loses
 * data no field stands for. The commit tests pick a record by its index, change the copy held in
 * the visit and expect just that record to change; a counting file system shows what the commit
 * cost.
 */
#include "store/data_files.h"

#include <gtest/gtest.h>

#include "platform/process/errors.h"
#include "support/counting_file_system.h"
#include "support/test_names.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

// Only Name and InHour are set and the rest keeps its defaults, since the tests care just whether
// the list's bytes survive.
TodayRecord Visitor(const std::string& name) {
  TodayRecord today;
  today.Name = name;
  today.InHour = 10;
  return today;
}

class CasinoFilesTest : public VisitFixture {
 protected:
  // SETUP.VTR with bytes in its reserved areas and after a string, which must survive a write-back.
  std::vector<uint8_t> WriteSetupWithReservedBytes(uint8_t list_weekday) {
    // Changes the fixture's own record, not visit.setup, which OpenCasinoFiles has to fill from
    // the file.
    setup.ListWeekday = list_weekday;
    auto bytes = Encode(setup);
    // Gives each byte the low eight bits of its offset, so 13668 to 13697 hold 100 to 129. The
    // values differ from zero and from their neighbours, so clearing or shifting the area would
    // show.
    for (size_t i = 13668; i < 13698; ++i) bytes[i] = uint8_t(i);
    // Offset 14020 leaves 4 when divided by 16, so these nine bytes run from 0xA4 to 0xAC.
    for (size_t i = 14020; i < 14029; ++i) bytes[i] = uint8_t(0xA0 + i % 16);
    // The path's length byte is at 13966 and its 50 characters follow. USERS.DAT ends at 13975, so
    // offset 14006 is inside the field but outside the text.
    bytes[13966 + 40] = 'Q';  // after the user path's text
    WriteFileBytes(dir / "SETUP.VTR", {bytes.begin(), bytes.end()});
    return {bytes.begin(), bytes.end()};
  }

  void WriteToday(const std::vector<TodayRecord>& records) {
    // Records are laid end to end with no header, so an empty list is a file of zero bytes.
    std::vector<uint8_t> bytes;
    for (const auto& record : records) {
      auto encoded = Encode(record);
      bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    WriteFileBytes(dir / "TGAMBLER.VTR", bytes);
  }
};

// The fake clock's day is Monday 1994-03-14 (weekday 1).
TEST_F(CasinoFilesTest, FreshFolderGetsEmptyGamblerFilesAndTheFirstBestGamblers) {
  // The stored weekday 4 differs from the clock's 1, so only the missing list can be the reason
  // that SETUP.VTR is left alone.
  auto setup_bytes = WriteSetupWithReservedBytes(4);
  OpenCasinoFiles(visit);

  EXPECT_TRUE(FileExists("GAMBLERS.VTR"));
  EXPECT_TRUE(FileBytes("GAMBLERS.VTR").empty());
  EXPECT_TRUE(FileExists("TGAMBLER.VTR"));
  EXPECT_TRUE(FileBytes("TGAMBLER.VTR").empty());
  auto best_bytes = FileBytes("BESTGAMB.VTR");
  // A wrong size ends the test here, before the record is decoded.
  ASSERT_EQ(best_bytes.size(), BestGamblersRecord::kSize);
  BestGamblersRecord best = ReadBestGamblers(visit);
  for (int colour = 0; colour < kColours; ++colour) {
    EXPECT_EQ(best.Name[colour], "Vantorra");
    EXPECT_EQ(best.Amount[colour], 0);
  }
  // A missing list is created without a new weekday in SETUP.VTR.
  EXPECT_EQ(FileBytes("SETUP.VTR"), setup_bytes);
  EXPECT_EQ(visit.setup.ListWeekday, 4);
  EXPECT_EQ(visit.setup.BbsUserPath, "USERS.DAT");
  EXPECT_EQ(visit.setup.MaxLoan[kGreen], 200);
}

TEST_F(CasinoFilesTest, NewWeekdayEmptiesTodaysListAndChangesOnlyTheWeekdayByte) {
  auto setup_bytes = WriteSetupWithReservedBytes(4);
  WriteToday({Visitor("SYSOP"), Visitor("MARY LOU")});
  OpenCasinoFiles(visit);

  EXPECT_TRUE(FileBytes("TGAMBLER.VTR").empty());
  // Starting from the bytes as written makes the comparison cover the planted bytes too: the one
  // permitted difference is the weekday, from 4 to 1.
  auto expected = setup_bytes;
  expected[14095] = 1;
  EXPECT_EQ(FileBytes("SETUP.VTR"), expected);
  EXPECT_EQ(visit.setup.ListWeekday, 1);
}

// The door only reads the menu texts and paths: string length bytes above their field's capacity
// go back as the setup program (or a damaged file) left them when the weekday is recorded.
TEST_F(CasinoFilesTest, NewWeekdayKeepsOverlongStringLengthsAsRead) {
  auto setup_bytes = WriteSetupWithReservedBytes(4);
  // All three lengths exceed their capacity, so a write-back that cut them to 60, 32 and 50 would
  // change the file. The last offset is 13711 + 255 = 13966, the sixth path of 51 bytes each.
  setup_bytes[420] = 200;             // MenuText[0][0][0], capacity 60
  setup_bytes[8960 + 33] = 40;        // MenuHighlight[0][0][1], capacity 32
  setup_bytes[13711 + 51 * 5] = 255;  // BbsUserPath, capacity 50
  WriteFileBytes(dir / "SETUP.VTR", setup_bytes);
  WriteToday({Visitor("SYSOP")});
  OpenCasinoFiles(visit);

  auto expected = setup_bytes;
  expected[14095] = 1;
  EXPECT_EQ(FileBytes("SETUP.VTR"), expected);
  EXPECT_EQ(visit.setup.ListWeekday, 1);
}

TEST_F(CasinoFilesTest, SameWeekdayKeepsTodaysListAndSetup) {
  // Weekday 1 is the fake clock's own day, so the list still counts as today's.
  auto setup_bytes = WriteSetupWithReservedBytes(1);
  WriteToday({Visitor("SYSOP"), Visitor("MARY LOU")});
  auto today_bytes = FileBytes("TGAMBLER.VTR");
  OpenCasinoFiles(visit);

  EXPECT_EQ(FileBytes("TGAMBLER.VTR"), today_bytes);
  EXPECT_EQ(FileBytes("SETUP.VTR"), setup_bytes);
}

TEST_F(CasinoFilesTest, ExistingGamblerFilesAreLeftAsTheyAre) {
  WriteSetup();
  GamblerRecord gambler;
  gambler.Name = "SYSOP";
  gambler.Account = {1, 2, 3};
  WriteGamblers({gambler});
  BestGamblersRecord best;
  best.Name = {"SYSOP", "MARY LOU", "SYSOP"};
  best.Amount = {10, 20, 30};
  auto encoded = Encode(best);
  WriteFileBytes(dir / "BESTGAMB.VTR", {encoded.begin(), encoded.end()});
  // Taken before the call, since a comparison with bytes read afterwards alone would prove
  // nothing.
  auto gamblers_bytes = FileBytes("GAMBLERS.VTR");

  OpenCasinoFiles(visit);
  EXPECT_EQ(FileBytes("GAMBLERS.VTR"), gamblers_bytes);
  EXPECT_EQ(FileBytes("BESTGAMB.VTR"), std::vector<uint8_t>(encoded.begin(), encoded.end()));
}

TEST_F(CasinoFilesTest, MissingOrShortSetupStopsBeforeAnyFileIsCreated) {
  // No SETUP.VTR exists yet. The setup has to be read before the other files are created, or a
  // failed start would leave a half-made folder behind.
  EXPECT_EQ(RunTimeErrorOf([&] { OpenCasinoFiles(visit); }), 2);
  EXPECT_FALSE(FileExists("GAMBLERS.VTR"));

  // One byte less than a full record is already refused, with error 100 instead of the 2 for a
  // missing file.
  WriteFileBytes(dir / "SETUP.VTR", std::vector<uint8_t>(SetupRecord::kSize - 1, 0));
  EXPECT_EQ(RunTimeErrorOf([&] { OpenCasinoFiles(visit); }), 100);
  EXPECT_FALSE(FileExists("GAMBLERS.VTR"));
  EXPECT_FALSE(FileExists("BESTGAMB.VTR"));
  EXPECT_FALSE(FileExists("TGAMBLER.VTR"));
}

struct BestGamblerCase {
  // Free text with spaces; TestName turns it into the test's name.
  const char* what;
  std::vector<int32_t> red_winnings;  // per game, from game 0 on
  uint16_t stored_amount;
  uint16_t expected_amount;
  // Kept apart from expected_amount because the name can change while the stored amount stays the
  // same, as it does at 65535.
  bool takes_the_name;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BestGamblerCase; failures then show the text rather than raw bytes.
void PrintTo(const BestGamblerCase& c, std::ostream* out) { *out << c.what; }

class BestGamblersTest : public VisitFixture,
                         public ::testing::WithParamInterface<BestGamblerCase> {};

// Red carries the case under test, while blue and green check that each colour is judged alone.
// Blue stays just short at 49 against 50, and green has no winnings against a best of 0, which is
// equal and so does not beat it.
TEST_P(BestGamblersTest, TheDaysTotalOverAllGamesIsComparedWithTheBest) {
  const BestGamblerCase& c = GetParam();
  BestGamblersRecord best;
  best.Name = {"Vantorra", "Vantorra", "Vantorra"};
  best.Amount = {c.stored_amount, 50, 0};
  auto encoded = Encode(best);
  WriteFileBytes(dir / "BESTGAMB.VTR", {encoded.begin(), encoded.end()});
  visit.user.Name = "MARY LOU";
  for (size_t game = 0; game < c.red_winnings.size(); ++game) {
    visit.gambler.WinningsToday[kRed][game] = c.red_winnings[game];
  }
  visit.gambler.WinningsToday[kBlue][3] = 49;  // below the blue best

  UpdateBestGamblers(visit);
  // Read back from the file, so the update must have reached it.
  BestGamblersRecord after = ReadBestGamblers(visit);
  EXPECT_EQ(after.Amount[kRed], c.expected_amount);
  EXPECT_EQ(after.Name[kRed], c.takes_the_name ? "MARY LOU" : "Vantorra");
  EXPECT_EQ(after.Amount[kBlue], 50);
  EXPECT_EQ(after.Name[kBlue], "Vantorra");
  EXPECT_EQ(after.Name[kGreen], "Vantorra");
}

// The total is summed in more than 32 bits and compared before it is capped. 100 - 20 + 30 = 110
// beats 100, but 60 + 40 only equals it. Two wins of 65000 make 130000, stored as 65535. Three
// times INT32_MAX is 6442450941, which beats a stored 65535 and takes the name although the amount
// stays; capping first would make the two equal and keep the old name.
INSTANTIATE_TEST_SUITE_P(
    Cases, BestGamblersTest,
    ::testing::Values(BestGamblerCase{.what = "sum of all ten games beats",
                                      .red_winnings = {100, -20, 0, 0, 0, 0, 0, 0, 0, 30},
                                      .stored_amount = 100,
                                      .expected_amount = 110,
                                      .takes_the_name = true},
                      BestGamblerCase{.what = "equal does not beat",
                                      .red_winnings = {60, 40},
                                      .stored_amount = 100,
                                      .expected_amount = 100,
                                      .takes_the_name = false},
                      BestGamblerCase{.what = "lower does not beat",
                                      .red_winnings = {99},
                                      .stored_amount = 100,
                                      .expected_amount = 100,
                                      .takes_the_name = false},
                      BestGamblerCase{.what = "a loss never beats",
                                      .red_winnings = {-500},
                                      .stored_amount = 0,
                                      .expected_amount = 0,
                                      .takes_the_name = false},
                      BestGamblerCase{.what = "above 65535 is stored as 65535",
                                      .red_winnings = {65000, 65000},
                                      .stored_amount = 100,
                                      .expected_amount = 65535,
                                      .takes_the_name = true},
                      BestGamblerCase{.what = "a total beyond 32 bits still counts",
                                      .red_winnings = {INT32_MAX, INT32_MAX, INT32_MAX},
                                      .stored_amount = 65535,
                                      .expected_amount = 65535,
                                      .takes_the_name = true}),
    [](const auto& info) { return TestName(info.param.what); });

using RecordWriteBackTest = VisitFixture;

TEST_F(RecordWriteBackTest, RecordsAreWrittenBackInPlace) {
  InstallBoard();
  GamblerRecord first, second, third;
  first.Name = "SYSOP";
  second.Name = "MARY LOU";
  third.Name = "JOHN SMITH-JONES";
  WriteGamblers({first, second, third});
  auto gamblers_before = FileBytes("GAMBLERS.VTR");
  auto users_before = FileBytes("USERS.DAT");
  // Set by hand because OpenCasinoFiles, which would load it, is not called here.
  visit.setup = setup;

  visit.GamblerIndex = 1;
  visit.gambler = ReadGamblers()[1];
  visit.gambler.Account[kBlue] = 777;
  visit.UserIndex = 2;
  visit.user = ReadUsers()[2];
  visit.user.TimeLeft = 5;
  EXPECT_EQ(CommitOwnRecords(visit), CommitEnd::kWritten);

  auto gamblers_after = FileBytes("GAMBLERS.VTR");
  auto expected_gamblers = gamblers_before;
  auto encoded = Encode(visit.gambler);
  // Index 1 starts one record size into the file; the records on both sides must keep their bytes.
  std::copy(encoded.begin(), encoded.end(), expected_gamblers.begin() + GamblerRecord::kSize);
  EXPECT_EQ(gamblers_after, expected_gamblers);
  EXPECT_EQ(ReadGamblers()[1].Account[kBlue], 777);

  auto expected_users = users_before;
  // TimeLeft takes bytes 417 and 418 of the record, low byte first, so 5 is stored as 5, 0. Index
  // 2 puts the record after two whole ones.
  expected_users[2 * BbsUserRecord::kSize + 417] = 5;
  expected_users[2 * BbsUserRecord::kSize + 418] = 0;
  EXPECT_EQ(FileBytes("USERS.DAT"), expected_users);
}

// A record that would go back byte for byte as the file holds it costs no write and no wait for
// the disk; one changed field costs one write and one wait.
TEST_F(RecordWriteBackTest, AnUnchangedRecordIsNeitherWrittenNorSynced) {
  InstallBoard();
  WriteGamblers({KnownGambler("SYSOP"), KnownGambler("MARY LOU")});
  CountingFileSystem counting(files);
  // A visit of its own, since the fixture's would not send its calls through the counter.
  Visit counted(door, random, counting, dir.path());
  counted.setup = setup;
  counted.GamblerIndex = 1;
  counted.gambler = ReadGamblers()[1];
  // The stored copy is the record as last read from the file. Here it equals the working copy, so
  // the commit has nothing to write, not even a journal entry.
  counted.stored.gambler = counted.gambler;
  counted.UserIndex = 2;
  counted.user = ReadUsers()[2];
  counted.stored.user = counted.user;
  CommitOwnRecords(counted);
  for (const char* name : {"GAMBLERS.VTR", "USERS.DAT", "JOURNAL.VTR"}) {
    EXPECT_EQ(counting.Of(name).writes, 0) << name;
    EXPECT_EQ(counting.Of(name).syncs, 0) << name;
  }

  counted.gambler.Account[kBlue] = 777;
  counted.user.TimeLeft = 5;
  CommitOwnRecords(counted);
  for (const char* name : {"GAMBLERS.VTR", "USERS.DAT"}) {
    // The counts run on from the first commit, which added none, so 1 is the cost of the second
    // commit alone.
    EXPECT_EQ(counting.Of(name).writes, 1) << name;
    EXPECT_EQ(counting.Of(name).syncs, 1) << name;
  }
  EXPECT_EQ(ReadGamblers()[1].Account[kBlue], 777);
  EXPECT_EQ(ReadUsers()[2].TimeLeft, 5);
}

}  // namespace
}  // namespace vtr::testing

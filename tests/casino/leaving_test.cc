/*
 * Checks what happens to a gambler's chips and records on the way out of the casino: chips in hand
 * are divided by their rate and credited to time, file points or kilobytes, and the user and
 * gambler records are then written over their old places. ConvertChips is tried first with a table
 * of amounts, then for its messages and its effect on the door's own clock, and LeaveCasino last
 * against real record bytes. The tests share one fixture visit, whose setup and credits must be
 * filled in before the call under test.
 */
#include "casino/leaving.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/bbs_records.h"
#include "common/records.h"
#include "door/input.h"
#include "platform/process/errors.h"
#include "support/door_run.h"
#include "support/printers.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

using std::chrono::milliseconds;

class LeavingTest : public VisitFixture {
 protected:
  // The visit works from its own copy of the setup, so a test that changes a rate must do it in
  // visit.setup; changing the fixture's setup after this point does not reach the visit.
  LeavingTest() { visit.setup = setup; }
};

// One row of the conversion table: the state before and the state expected after. The designated
// initializers below must name the fields in the order they are declared here, so a new field has
// to go into each row at the matching place.
struct ConversionCase {
  // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
  // or underscores.
  const char* name;
  // Chips per credited unit, not units per chip: at rate 10, 25 chips give 2 units. Rate 0 means
  // the colour is not converted at all.
  ByColour<uint8_t> rates;
  // The first colour turns into minutes, the second into file points and the third into kilobytes.
  ByColour<int32_t> chips;
  int16_t time_left;
  int16_t file_points;
  uint16_t downloaded;
  // Rises by exactly what the day's downloads fall: 300 chips at rate 1 against 200 downloaded
  // kilobytes move it from 800 to 1000, not to 1100.
  int32_t kb_left;
  // Afterwards:
  int16_t time_left_after;
  int16_t file_points_after;
  uint16_t downloaded_after;
  int32_t kb_left_after;
  // Zero for a converted colour even when a remainder or an amount over the limit earned nothing;
  // unchanged for a colour with rate 0.
  ByColour<int32_t> chips_after;
};

// Lets GoogleTest show the row's name in a failure instead of the raw bytes of the struct.
void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }

class ConversionTest : public LeavingTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(ConversionTest, ChipsGoBackToTheCreditsAtTheirRates) {
  const ConversionCase& c = GetParam();
  visit.setup.ChipRate = c.rates;
  visit.ChipsInHand = c.chips;
  visit.user.TimeLeft = c.time_left;
  visit.user.FilePoints = c.file_points;
  visit.user.DownloadedKbToday = c.downloaded;
  visit.KbLeftToday = c.kb_left;
  ConvertChips(visit);
  EXPECT_EQ(visit.user.TimeLeft, c.time_left_after);
  EXPECT_EQ(visit.user.FilePoints, c.file_points_after);
  EXPECT_EQ(visit.user.DownloadedKbToday, c.downloaded_after);
  EXPECT_EQ(visit.KbLeftToday, c.kb_left_after);
  EXPECT_EQ(visit.ChipsInHand, c.chips_after);
  // The door's running clock must follow the BBS minutes in each row, including those where no Red
  // chips were converted.
  EXPECT_EQ(door.time.MinutesLeft, c.time_left_after);
}

// The limits are those of int16_t: 32700 + 100 would be 32800 and stops at 32767, while 32700 + 66
// = 32766 passes unchanged. In AllThreeColours 105/10, 52/5 and 9/2 give 10, 10 and 4, so a mix-up
// between colours or rates shows.
INSTANTIATE_TEST_SUITE_P(
    Conversions, ConversionTest,
    ::testing::Values(ConversionCase{.name = "RemainderIsLost",
                                     .rates = {10, 10, 10},
                                     .chips = {25, 0, 0},
                                     .time_left = 30,
                                     .file_points = 0,
                                     .downloaded = 0,
                                     .kb_left = 0,
                                     .time_left_after = 32,
                                     .file_points_after = 0,
                                     .downloaded_after = 0,
                                     .kb_left_after = 0,
                                     .chips_after = {0, 0, 0}},
                      ConversionCase{.name = "TimeStopsAt32767",
                                     .rates = {1, 1, 1},
                                     .chips = {100, 0, 0},
                                     .time_left = 32700,
                                     .file_points = 0,
                                     .downloaded = 0,
                                     .kb_left = 0,
                                     .time_left_after = 32767,
                                     .file_points_after = 0,
                                     .downloaded_after = 0,
                                     .kb_left_after = 0,
                                     .chips_after = {0, 0, 0}},
                      ConversionCase{.name = "TimeOf32766ExactlyIsKept",
                                     .rates = {1, 1, 1},
                                     .chips = {66, 0, 0},
                                     .time_left = 32700,
                                     .file_points = 0,
                                     .downloaded = 0,
                                     .kb_left = 0,
                                     .time_left_after = 32766,
                                     .file_points_after = 0,
                                     .downloaded_after = 0,
                                     .kb_left_after = 0,
                                     .chips_after = {0, 0, 0}},
                      ConversionCase{.name = "FilePointsStopAt32767",
                                     .rates = {1, 5, 1},
                                     .chips = {0, 500, 0},
                                     .time_left = 10,
                                     .file_points = 32700,
                                     .downloaded = 0,
                                     .kb_left = 0,
                                     .time_left_after = 10,
                                     .file_points_after = 32767,
                                     .downloaded_after = 0,
                                     .kb_left_after = 0,
                                     .chips_after = {0, 0, 0}},
                      ConversionCase{.name = "DownloadsNeverBelowZero",
                                     .rates = {1, 1, 1},
                                     .chips = {0, 0, 300},
                                     .time_left = 10,
                                     .file_points = 0,
                                     .downloaded = 200,
                                     .kb_left = 800,
                                     .time_left_after = 10,
                                     .file_points_after = 0,
                                     .downloaded_after = 0,
                                     .kb_left_after = 1000,
                                     .chips_after = {0, 0, 0}},
                      ConversionCase{.name = "GreenUsesTheGreenRate",
                                     .rates = {10, 10, 2},
                                     .chips = {0, 0, 20},
                                     .time_left = 10,
                                     .file_points = 0,
                                     .downloaded = 100,
                                     .kb_left = 900,
                                     .time_left_after = 10,
                                     .file_points_after = 0,
                                     .downloaded_after = 90,
                                     .kb_left_after = 910,
                                     .chips_after = {0, 0, 0}},
                      ConversionCase{.name = "AllThreeColours",
                                     .rates = {10, 5, 2},
                                     .chips = {105, 52, 9},
                                     .time_left = 60,
                                     .file_points = 40,
                                     .downloaded = 10,
                                     .kb_left = 0,
                                     .time_left_after = 70,
                                     .file_points_after = 50,
                                     .downloaded_after = 6,
                                     .kb_left_after = 4,
                                     .chips_after = {0, 0, 0}},
                      // A colour with rate 0 cannot be divided: its chips stay, the others convert.
                      ConversionCase{.name = "RateZeroKeepsTheChips",
                                     .rates = {0, 1, 0},
                                     .chips = {7, 3, 9},
                                     .time_left = 60,
                                     .file_points = 40,
                                     .downloaded = 10,
                                     .kb_left = 0,
                                     .time_left_after = 60,
                                     .file_points_after = 43,
                                     .downloaded_after = 10,
                                     .kb_left_after = 0,
                                     .chips_after = {7, 0, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeavingTest, ConvertChipsTellsTheGamblerAndWaitsOneSecond) {
  EXPECT_EQ(ConvertChips(visit), CommandResult::MenuAsItWas());
  // Looked for in the output sent, because by the time the call returns the message line already
  // shows the next text.
  EXPECT_NE(Output().find("Please Wait Converting Chips         "), std::string::npos);
  // The 37 cells take in the blanks after the 24 letters, so the tail of a longer message left
  // behind would fail here.
  EXPECT_EQ(Text({18, 24}, 37), "Waiting For Your Command             ");
  EXPECT_EQ(clock.slept(), milliseconds(1000));
  EXPECT_EQ(console.cursor(), (Position{1, 2}));
}

constexpr uint8_t kF1 = 59;

// Row 24 of the SysOp's status line, page 1: "... Current Time : HH:MM   <minutes> Min   Left".
std::string StatusLineMinutes(const std::string& row) {
  // The minutes are the word just before this marker. With the marker at 20 and the nearest space
  // before it at 17, the result is the two characters from 18 on, such as "59".
  const size_t left = row.find(" Min   Left");
  // Returning the row itself makes the caller's comparison fail with the text that was really on
  // the screen.
  if (left == std::string::npos) return "no minutes on the status line: " + row;
  return row.substr(row.rfind(' ', left - 1) + 1, left - row.rfind(' ', left - 1) - 1);
}

TEST_F(LeavingTest, AfterConvertingTheStatusLineShowsTheBbsTimeLeft) {
  clock.Set(1994, 3, 14, 10, 0, 0);
  visit.setup.ChipRate = {10, 10, 10};
  visit.user.TimeLeft = 30;
  visit.ChipsInHand = {25, 0, 0};
  // F1 brings up the status line; the plain key after it gives DoorReadKey something to return
  // with.
  terminal.Extended(kF1).Keys("x");
  DoorReadKey(door);
  EXPECT_EQ(StatusLineMinutes(Text({1, 24}, 80)), "59") << "the visit's own minutes";

  ConvertChips(visit);
  terminal.Extended(kF1).Keys("x");
  DoorReadKey(door);
  // 30 minutes plus 25 / 10 = 2 makes 32: the conversion has replaced the visit's own count with
  // the BBS's.
  EXPECT_EQ(StatusLineMinutes(Text({1, 24}, 80)), "32") << Text({1, 24}, 80);
}

// The "Convert Chips" key of the menu, then F1: the minutes left are the BBS's.
class ConvertChipsCommandTest : public DoorRunFixture {};

TEST_F(ConvertChipsCommandTest, StatusLineMinutesAreTheBbsTimeLeft) {
  WriteSetup();
  WriteUsers({TestUser("MARY LOU", 45, 80, 0, 30)});
  WriteConfig(TestConfig(1000));
  // The script is only queued here. The checks inside Then run during RunDoor, when the keys
  // before them have been read.
  terminal.Keys("MARY LOU\r")
      .Extended(kF1)
      .Then([&] {
        EXPECT_EQ(StatusLineMinutes(Text({1, 24}, 80)), "59") << "the visit's own";
      })
      .Keys("@")
      .Extended(kF1)
      .Then([&] {
        // No chips were won, so the conversion adds nothing and the user's 45 minutes appear
        // unchanged.
        EXPECT_EQ(StatusLineMinutes(Text({1, 24}, 80)), "45") << screen().Dump();
      })
      .Keys("\x1b");
  EXPECT_EQ(RunDoor(), 0);
  EXPECT_EQ(ReadUsers()[0].TimeLeft, 45);
}

TEST_F(LeavingTest, LeaveCasinoWritesBothRecordsInPlace) {
  InstallBoard();
  LogIn("JOHN SMITH-JONES");
  // The record indexes used for the file offsets below mean something only after a successful
  // login.
  ASSERT_TRUE(visit.identified);
  // Taken after the login, so that the comparison shows only what leaving changes.
  const std::vector<uint8_t> users_before = FileBytes("USERS.DAT");
  // The visit: 10 minutes deposited, 55 Red chips (rate 10) in hand.
  visit.user.TimeLeft -= 10;
  // Together with the line above this imitates a deposit in memory only; nothing reaches the files
  // until LeaveCasino.
  visit.gambler.Account[kRed] += 10;
  visit.ChipsInHand = {55, 0, 0};
  const int16_t time_left = visit.user.TimeLeft;

  LeaveCasino(visit);

  // 55 chips at rate 10 give 5 minutes, and the other 5 chips are lost.
  EXPECT_EQ(visit.user.TimeLeft, time_left + 5);
  const std::vector<uint8_t> users = FileBytes("USERS.DAT");
  // An equal size shows the record was overwritten, not appended, and keeps the range comparisons
  // below inside both buffers.
  ASSERT_EQ(users.size(), users_before.size());
  const size_t at = visit.UserIndex * BbsUserRecord::kSize;
  // Encoded after leaving, so the expected bytes already hold the converted minutes.
  const auto user_bytes = Encode(visit.user);
  EXPECT_TRUE(std::equal(user_bytes.begin(), user_bytes.end(), users.begin() + at));
  // The other users are untouched.
  EXPECT_TRUE(std::equal(users.begin(), users.begin() + at, users_before.begin()));
  EXPECT_TRUE(std::equal(users.begin() + at + BbsUserRecord::kSize, users.end(),
                         users_before.begin() + at + BbsUserRecord::kSize));
  // Time left at offset 417, little-endian.
  EXPECT_EQ(users[at + 417] | users[at + 418] << 8, time_left + 5);

  const std::vector<uint8_t> gamblers = FileBytes("GAMBLERS.VTR");
  const size_t gambler_at = visit.GamblerIndex * GamblerRecord::kSize;
  // Must stop the test on failure, since the comparison below would otherwise read past the end of
  // the file's bytes.
  ASSERT_GE(gamblers.size(), gambler_at + GamblerRecord::kSize);
  const auto gambler_bytes = Encode(visit.gambler);
  EXPECT_TRUE(
      std::equal(gambler_bytes.begin(), gambler_bytes.end(), gamblers.begin() + gambler_at));

  // At the next login both changes are found.
  EXPECT_EQ(ReadUsers()[visit.UserIndex].TimeLeft, time_left + 5);
  EXPECT_EQ(ReadGamblers()[visit.GamblerIndex].Account[kRed], visit.gambler.Account[kRed]);
}

TEST_F(LeavingTest, LeaveCasinoWithoutTheGamblersFileStopsWithItsError) {
  visit.setup.BbsUserPath = "USERS.DAT";
  // This test never calls InstallBoard, so the files of a board are not laid out; the failure has
  // to surface as a run-time error with the DOS code instead of the visit ending as if it had been
  // saved.
  EXPECT_EQ(RunTimeErrorOf([&] { LeaveCasino(visit); }), dos_error::kFileNotFound);
}

}  // namespace
}  // namespace vtr::testing

/*
 * Checks how a visit's result is handed back to the BBS: the text built from the values at the
 * start and the user record at the end, which boards take it, and where the file goes. The
 * functions are called directly with made-up values and paths, so no door runs and no file is
 * needed.
 */
#include "casino/hand_back.h"

#include <gtest/gtest.h>

#include <string>

namespace vtr::testing {
namespace {

struct HandBackCase {
  const char* name;
  int16_t time_left_before;
  uint16_t downloaded_before;
  int16_t time_left_after;
  uint16_t downloaded_after;
  const char* credit_line;
  const char* minute_line;
};

void PrintTo(const HandBackCase& c, std::ostream* out) { *out << c.name; }

class HandBackTextTest : public ::testing::TestWithParam<HandBackCase> {};

// Line 1 the credits in bytes (a kilobyte withdrawn is 1024 gained), lines 2-8 blank, line 9 the
// minutes: the visit's net change, whatever happened on the way.
TEST_P(HandBackTextTest, HandsBackTheNetChange) {
  const HandBackCase& c = GetParam();
  BbsUserRecord now;
  now.TimeLeft = c.time_left_after;
  now.DownloadedKbToday = c.downloaded_after;
  EXPECT_EQ(
      HandBackText({"MODUSER.DAT", c.time_left_before, c.downloaded_before}, now),
      std::string(c.credit_line) + "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n" + c.minute_line + "\r\n");
}

// Kilobytes count as before minus after, minutes as after minus before: (300 - 100) x 1024 =
// 204800, and 35 - 45 = -10. TheWholeRange needs arithmetic wider than 16 bits, as 32767 -
// (-32768) = 65535.
INSTANTIATE_TEST_SUITE_P(
    Changes, HandBackTextTest,
    ::testing::Values(HandBackCase{"Nothing", 45, 0, 45, 0, "0", "0"},
                      HandBackCase{"MinutesDeposited", 45, 0, 35, 0, "0", "-10"},
                      HandBackCase{"MinutesWon", 45, 0, 60, 0, "0", "15"},
                      HandBackCase{"KilobytesWithdrawn", 45, 300, 45, 100, "204800", "0"},
                      HandBackCase{"KilobytesDeposited", 45, 0, 45, 500, "-512000", "0"},
                      HandBackCase{"TheWholeRange", -32768, 65535, 32767, 0, "67107840", "65535"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandBackTest, OnlySynchronetsDoor32SysTakesItBack) {
  DropFileUser user;
  user.format = DropFileFormat::kDoor32Sys;
  user.software = "Synchronet 3.20a";
  EXPECT_TRUE(BoardTakesHandBack(user));
  // Neither case nor a version number matters in the software's name.
  user.software = "SYNCHRONET";
  EXPECT_TRUE(BoardTakesHandBack(user));
  user.software = "Mystic BBS";
  EXPECT_FALSE(BoardTakesHandBack(user));
  user.format = DropFileFormat::kDoorSys;
  user.software = "Synchronet 3.20a";
  EXPECT_FALSE(BoardTakesHandBack(user));
}

TEST(HandBackTest, TheFileStandsBesideTheDropFileInItsCase) {
  EXPECT_EQ(HandBackFile("/sbbs/node3/DOOR32.SYS"), "/sbbs/node3/MODUSER.DAT");
  EXPECT_EQ(HandBackFile("/sbbs/node3/door32.sys"), "/sbbs/node3/moduser.dat");
  // A mixed-case name gets the capital form; the folder is kept as given and has no say in the
  // choice.
  EXPECT_EQ(HandBackFile("node3/Door32.Sys"), "node3/MODUSER.DAT");
}

}  // namespace
}  // namespace vtr::testing

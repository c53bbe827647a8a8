/*
 * Checks the pieces of handing a visit's credit changes back to the board: which boards take them,
 * where the file goes, the name it waits under and the exact text inside. The tests use only
 * literal values and paths, share no state and can run in any order.
 */
#include "board/hand_back.h"

#include <gtest/gtest.h>

#include <string>

#include "store/hand_back_file.h"

namespace vtr::testing {
namespace {

struct HandBackCase {
  const char* name;
  int64_t minute_bank_change;
  int64_t kilobytes_change;
  const char* credit_line;
  const char* minute_line;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HandBackCase; without it a failure would print the struct's raw bytes.
void PrintTo(const HandBackCase& c, std::ostream* out) { *out << c.name; }

class HandBackTextTest : public ::testing::TestWithParam<HandBackCase> {};

// Line 1 the credits in bytes (a kilobyte withdrawn is 1024 gained), lines 2-8 blank, line 9 the
// minute bank: the visit's net change, whatever happened on the way.
TEST_P(HandBackTextTest, HandsBackTheNetChange) {
  const HandBackCase& c = GetParam();
  SynchronetCredits credits;
  credits.minutes = {100, c.minute_bank_change};
  // An unknown balance does not stop the change from being written: 200 kilobytes still give 200 *
  // 1024 = 204800.
  credits.kilobytes = {std::nullopt, c.kilobytes_change};
  EXPECT_EQ(HandBackText(credits), std::string(c.credit_line) + "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n" +
                                       c.minute_line + "\r\n");
}

// The last case catches narrowing to 16 bits, as -70000 * 1024 = -71680000 and 99999 must come out
// whole. Each case name becomes part of a test name, so it must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Changes, HandBackTextTest,
    ::testing::Values(HandBackCase{"Nothing", 0, 0, "0", "0"},
                      HandBackCase{"MinutesDeposited", -10, 0, "0", "-10"},
                      HandBackCase{"MinutesWon", 15, 0, "0", "15"},
                      HandBackCase{"KilobytesWithdrawn", 0, 200, "204800", "0"},
                      HandBackCase{"KilobytesDeposited", 0, -500, "-512000", "0"},
                      HandBackCase{"BeyondSixteenBits", 99999, -70000, "-71680000", "99999"}),
    [](const auto& info) { return std::string(info.param.name); });

// The new text waits beside the board's file, in the same case, until it is renamed over it.
TEST(HandBackTest, TheWaitingFileStandsBesideTheBoardsFile) {
  EXPECT_EQ(WaitingHandBackFile("/sbbs/node3/MODUSER.DAT"), "/sbbs/node3/MODUSER.DAT.VTR");
  // The suffix takes its case from the file name, since the directory is lower case in both
  // checks.
  EXPECT_EQ(WaitingHandBackFile("/sbbs/node3/moduser.dat"), "/sbbs/node3/moduser.dat.vtr");
}

TEST(HandBackTest, OnlySynchronetsDoor32SysTakesItBack) {
  DropFileUser user;
  user.format = DropFileFormat::kDoor32Sys;
  user.software = "Synchronet 3.20a";
  EXPECT_TRUE(BoardTakesHandBack(user));
  user.software = "SYNCHRONET";
  EXPECT_TRUE(BoardTakesHandBack(user));
  // From here one condition fails at a time: first the software with the right format, then the
  // format with the right software.
  user.software = "Mystic BBS";
  EXPECT_FALSE(BoardTakesHandBack(user));
  user.format = DropFileFormat::kDoorSys;
  user.software = "Synchronet 3.20a";
  EXPECT_FALSE(BoardTakesHandBack(user));
}

TEST(HandBackTest, TheFileStandsBesideTheDropFileInItsCase) {
  EXPECT_EQ(HandBackFile("/sbbs/node3/DOOR32.SYS"), "/sbbs/node3/MODUSER.DAT");
  EXPECT_EQ(HandBackFile("/sbbs/node3/door32.sys"), "/sbbs/node3/moduser.dat");
  // A mixed-case name gives the upper-case one, and a relative path stays relative.
  EXPECT_EQ(HandBackFile("node3/Door32.Sys"), "node3/MODUSER.DAT");
}

}  // namespace
}  // namespace vtr::testing

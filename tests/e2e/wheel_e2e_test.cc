// A Roulette turn with real chips through the real door program under a pseudo-terminal. The
// number comes from the real random source, so the test checks the files against the number the
// door showed.
#include <gtest/gtest.h>

#include <string>

#include "common/chips.h"
#include "support/door_installation.h"

namespace vtr::testing {
namespace {

const std::string kRoulettePlayBar = "[\x1b[35mP\x1b[33m] - \x1b[37mPlay   \x1b[33m[";

using WheelEndToEnd = StakedTurnEndToEnd;

TEST_F(WheelEndToEnd, OneRouletteTurnIsInTheGamblerFileWithItsWinningsAfterLeaving) {
  ASSERT_TRUE(SendAndSee(door(), "P", "Second Dozen"));
  ASSERT_TRUE(Sees(door(), kRoulettePlayBar));
  ASSERT_TRUE(SendAndSee(door(), "p", "Please Make A Selection For Bet       "));
  // A straight bet of Red chips on 7.
  ASSERT_TRUE(SendAndSee(door(), "1", "Choose Chips ["));
  ASSERT_TRUE(SendAndSee(door(), "R", "Red Chips = 200"));
  ASSERT_TRUE(SendAndSee(door(), std::to_string(kRedStake) + "\r", "Please Enter One Number : "));
  ASSERT_TRUE(SendAndSee(door(), "7\r", "] Spin  ["));
  ASSERT_TRUE(SendAndSee(door(), "S", "The Number Is "));
  ASSERT_TRUE(Sees(door(), kRoulettePlayBar));
  const std::string output = door().output();
  const size_t drawn = output.find("The Number Is ") + 14;
  const int number = std::stoi(output.substr(drawn, 2));
  EXPECT_GE(number, 1);
  EXPECT_LE(number, 36);
  const bool won = number == 7;
  EXPECT_EQ(output.find("You Have Won Choice Number") != std::string::npos, won) << number;

  ASSERT_TRUE(SendAndSee(door(), "Q", kWaitingForCommand));
  // A straight bet pays 36 times its stake, the stake included.
  LeaveAndExpectTheTurnInTheFiles(kRoulette, won ? 36 * kRedStake - kRedStake : -kRedStake);
}

}  // namespace
}  // namespace vtr::testing

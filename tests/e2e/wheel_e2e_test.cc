// A Roulette turn with real chips through the real door program under a pseudo-terminal. The
// number comes from the real random source, so the test checks the files against the number the
// door showed.
#include <gtest/gtest.h>

#include <string>

#include "common/chips.h"
#include "common/records.h"
#include "support/door_installation.h"

namespace vtr::testing {
namespace {

const std::string kRoulettePlayBar = "[\x1b[35mP\x1b[33m] - \x1b[37mPlay   \x1b[33m[";

TEST(WheelEndToEnd, OneRouletteTurnIsInTheGamblerFileWithItsWinningsAfterLeaving) {
  DoorInstallation casino({TestUser("MARY LOU", 100, 80, 40, 30, "xx-xx-xx")});
  PtySession door = casino.LogIn("mary lou");
  // 30 of the 100 minutes into the bank and 20 of them into 200 Red chips (rate 10).
  ASSERT_NO_FATAL_FAILURE(BuyRedChips(door, 30, 20));

  ASSERT_TRUE(SendAndSee(door, "P", "Second Dozen"));
  ASSERT_TRUE(Sees(door, kRoulettePlayBar));
  ASSERT_TRUE(SendAndSee(door, "p", "Please Make A Selection For Bet       "));
  // A straight bet of 10 Red chips on 7.
  ASSERT_TRUE(SendAndSee(door, "1", "Choose Chips ["));
  ASSERT_TRUE(SendAndSee(door, "R", "Red Chips = 200"));
  ASSERT_TRUE(SendAndSee(door, "10\r", "Please Enter One Number : "));
  ASSERT_TRUE(SendAndSee(door, "7\r", "] Spin  ["));
  ASSERT_TRUE(SendAndSee(door, "S", "The Number Is "));
  ASSERT_TRUE(Sees(door, kRoulettePlayBar));
  ASSERT_TRUE(SendAndSee(door, "Q", kWaitingForCommand));
  ASSERT_NO_FATAL_FAILURE(Leave(door));

  const std::string output = door.output();
  const size_t drawn = output.find("The Number Is ") + 14;
  const int number = std::stoi(output.substr(drawn, 2));
  EXPECT_GE(number, 1);
  EXPECT_LE(number, 36);
  const bool won = number == 7;
  EXPECT_EQ(output.find("You Have Won Choice Number") != std::string::npos, won) << number;
  // A straight bet pays 36 times its stake, the stake included.
  const int winnings = won ? 36 * 10 - 10 : -10;

  const std::vector<GamblerRecord> gamblers = casino.Gamblers();
  ASSERT_EQ(gamblers.size(), 1u);
  ExpectOneTurnOf(gamblers[0], kRoulette, winnings);
  EXPECT_EQ(gamblers[0].Account, (ByColour<uint16_t>{10, 0, 0}));
  // The chips went back as minutes when the gambler left, one minute for 10 chips.
  EXPECT_EQ(casino.Users().at(0).TimeLeft, 100 - 30 + (200 + winnings) / 10);
  EXPECT_FALSE(casino.HasErrorLog());
}

}  // namespace
}  // namespace vtr::testing

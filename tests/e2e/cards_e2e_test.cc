// A turn of Black Jack with real chips through the real door program under a pseudo-terminal,
// with the real random source and clock: the cards cannot be known, so the test follows whatever
// is dealt and checks the files against the result the door showed.
#include <gtest/gtest.h>

#include <string>

#include "common/chips.h"
#include "common/records.h"
#include "support/door_installation.h"

namespace vtr::testing {
namespace {

TEST(CardsEndToEnd, OneTurnOfBlackJackIsInTheGamblerFileWithItsWinningsAfterLeaving) {
  DoorInstallation casino({TestUser("MARY LOU", 100, 80, 40, 30, "xx-xx-xx")});
  PtySession door = casino.LogIn("mary lou");
  // 30 of the 100 minutes into the bank and 20 of them into 200 Red chips (rate 10).
  ASSERT_NO_FATAL_FAILURE(BuyRedChips(door, 30, 20));

  // Key C opens the table; one hand with a Red stake of 10. Blue and Green have no chips, so
  // their stakes are 0 without a key.
  ASSERT_TRUE(SendAndSee(door, "C", "Bank's  Total :"));
  ASSERT_TRUE(Sees(door, "Number Of Hands  "));
  ASSERT_TRUE(SendAndSee(door, "H", "Number Of Hands "));
  ASSERT_TRUE(SendAndSee(door, "1", "Please Make Your Bets  "));
  ASSERT_TRUE(Sees(door, "Red Chips = 200"));
  // Two cards never finish a hand: the gambler is asked to play it.
  ASSERT_TRUE(SendAndSee(door, "10\r", "Stand"));
  ASSERT_TRUE(SendAndSee(door, "S", "Hand Number 1 "));
  ASSERT_TRUE(Sees(door, "Number Of Hands  "));
  const std::string& shown = door.output();
  const size_t pays_3_to_1 = Count(shown, "Hand Number 1 Wins And Gets 3 To 1  ");
  const size_t pays_1_to_1 = Count(shown, "Hand Number 1 Wins And Gets 1 To 1   ");
  const size_t loses = Count(shown, "Hand Number 1 Looses                      ");
  ASSERT_EQ(pays_3_to_1 + pays_1_to_1 + loses, 1u) << shown;
  // The multiplier includes the stake given back: 4 pays 3 to 1, 2 pays 1 to 1.
  const int multiplier = pays_3_to_1 ? 4 : pays_1_to_1 ? 2 : 0;
  const int chips_left = 200 - 10 + 10 * multiplier;

  ASSERT_TRUE(SendAndSee(door, "Q", kWaitingForCommand));
  ASSERT_NO_FATAL_FAILURE(Leave(door));

  const std::vector<GamblerRecord> gamblers = casino.Gamblers();
  ASSERT_EQ(gamblers.size(), 1u);
  ExpectOneTurnOf(gamblers[0], kBlackJack, 10 * multiplier - 10);
  EXPECT_EQ(gamblers[0].Account, (ByColour<uint16_t>{10, 0, 0}));
  // The chips went back as minutes when the gambler left, one minute for 10 chips.
  EXPECT_EQ(casino.Users().at(0).TimeLeft, 100 - 30 + chips_left / 10);
  EXPECT_FALSE(casino.HasErrorLog());
}

}  // namespace
}  // namespace vtr::testing

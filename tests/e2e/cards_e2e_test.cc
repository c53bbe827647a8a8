// A turn of Black Jack with real chips through the real door program under a pseudo-terminal,
// with the real random source and clock: the cards cannot be known, so the test follows whatever
// is dealt and checks the files against the result the door showed.
#include <gtest/gtest.h>

#include <string>

#include "common/chips.h"
#include "support/door_installation.h"

namespace vtr::testing {
namespace {

using CardsEndToEnd = StakedTurnEndToEnd;

TEST_F(CardsEndToEnd, OneTurnOfBlackJackIsInTheGamblerFileWithItsWinningsAfterLeaving) {
  // Key C opens the table; one hand.
  ASSERT_TRUE(SendAndSee(door(), "C", "Bank's  Total :"));
  ASSERT_TRUE(Sees(door(), "Number Of Hands  "));
  ASSERT_TRUE(SendAndSee(door(), "H", "Number Of Hands "));
  ASSERT_TRUE(SendAndSee(door(), "1", "Please Make Your Bets  "));
  ASSERT_TRUE(Sees(door(), "Red Chips = 200"));
  // Two cards never finish a hand: the gambler is asked to play it.
  ASSERT_TRUE(SendAndSee(door(), std::to_string(kRedStake) + "\r", "Stand"));
  ASSERT_TRUE(SendAndSee(door(), "S", "Hand Number 1 "));
  ASSERT_TRUE(Sees(door(), "Number Of Hands  "));
  const std::string& shown = door().output();
  const size_t pays_3_to_1 = Count(shown, "Hand Number 1 Wins And Gets 3 To 1  ");
  const size_t pays_1_to_1 = Count(shown, "Hand Number 1 Wins And Gets 1 To 1   ");
  const size_t loses = Count(shown, "Hand Number 1 Looses                      ");
  ASSERT_EQ(pays_3_to_1 + pays_1_to_1 + loses, 1u) << shown;
  // The multiplier includes the stake given back: 4 pays 3 to 1, 2 pays 1 to 1.
  const int multiplier = pays_3_to_1 ? 4 : pays_1_to_1 ? 2 : 0;

  ASSERT_TRUE(SendAndSee(door(), "Q", kWaitingForCommand));
  LeaveAndExpectTheTurnInTheFiles(kBlackJack, kRedStake * multiplier - kRedStake);
}

}  // namespace
}  // namespace vtr::testing

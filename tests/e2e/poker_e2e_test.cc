// A hand of Draw Poker with real chips through the real program under a pseudo-terminal. The
// cards come from the real random source, so the test checks the files against the result of the
// pay table that the door showed.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/chips.h"
#include "support/door_installation.h"

namespace vtr::testing {
namespace {

const std::string kPlayPrompt =
    "\x1b[0;1;33;44m[\x1b[35mP\x1b[33m] - \x1b[37mPoker  \x1b[33m[\x1b[35mQ\x1b[33m] - "
    "\x1b[37mQuit                  \x1b[40m";
const std::string kChoicePrompt =
    "\x1b[0;1;44mChoose \x1b[33m[\x1b[35m1 \x1b[37m.. \x1b[35m5\x1b[33m]  [\x1b[35mD\x1b[33m] "
    "\x1b[37mDraw  \x1b[33m[\x1b[35mS\x1b[33m] \x1b[37mStay      \x1b[40m";
// The top line of a card face.
const std::string kCardTop = "\x1b[0;1;47m\xda\xc4\xc4\xc4\xc4\xc4\x1b[0;30;47m\xbf";

// The multiplier of each figure of the pay table ("Player Wins x8" pays 9 times the stake, the
// stake included); a Pair ("x0") pays nothing.
int MultiplierOf(int figure) {
  static const std::map<int, int> kMultipliers = {{10, 11}, {8, 9}, {6, 7}, {5, 6}, {4, 5},
                                                  {3, 4},   {2, 3}, {1, 2}, {0, 0}};
  return kMultipliers.at(figure);
}

using PokerEndToEnd = StakedTurnEndToEnd;

TEST_F(PokerEndToEnd, OneHandOfDrawPokerIsInTheGamblerFileWithItsWinningsAfterLeaving) {
  ASSERT_TRUE(SendAndSee(door(), "K", "Royal Flush"));
  ASSERT_TRUE(Sees(door(), kPlayPrompt));
  ASSERT_TRUE(SendAndSee(door(), "p", "Red Chips = 200"));
  ASSERT_TRUE(SendAndSee(door(), std::to_string(kRedStake) + "\r", kChoicePrompt));
  EXPECT_EQ(Count(door().unmatched_output(), kCardTop), 0u);
  EXPECT_EQ(Count(door().output(), kCardTop), 5u);
  ASSERT_TRUE(SendAndSee(door(), "s", kPlayPrompt));
  const std::string hand = door().output();
  const size_t paid = hand.find("Player Wins x");
  const bool lost = hand.find("Sorry You Loose") != std::string::npos;
  ASSERT_NE(paid != std::string::npos, lost) << "one result of the pay table";
  const int multiplier = lost ? 0 : MultiplierOf(std::stoi(hand.substr(paid + 13, 2)));

  ASSERT_TRUE(SendAndSee(door(), "q", kWaitingForCommand));
  LeaveAndExpectTheTurnInTheFiles(kDrawPoker, kRedStake * multiplier - kRedStake);
}

}  // namespace
}  // namespace vtr::testing

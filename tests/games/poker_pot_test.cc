/*
 * Checks the chips of a Poker hand from the minimum stake, through the pot and raises, to payment
 * and the showdown. Chips leave the gambler's hand when they are staked, and the day's tally falls
 * by the same amount; a win adds the payment to both. The pot is kept in PokerState with 32 bits
 * for each colour, while slot 1 of BetTable, which also holds it, has 16 bits. Tests therefore
 * check the pot, the slot, the chips and the tally against each other.
 */
#include "games/poker/poker_pot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

#include "games/poker/poker_showdown.h"
#include "games/poker_test_cards.h"
#include "screen/screen_text.h"
#include "support/printers.h"
#include "support/table_fixture.h"

namespace vtr::testing {
namespace {

using std::chrono::milliseconds;

class PokerPotTest : public TableFixture {
 protected:
  // Slot 1 is the one Poker uses: the stake at first, the whole pot after AddStakesToPot.
  uint16_t Stake(ChipColour colour) const { return table.BetTable[colour][1]; }
  int32_t Tally(ChipColour colour, GameIndex game) const {
    return visit.gambler.WinningsToday[colour][game];
  }

  PokerState poker;
};

// --- The minimum stake -----------------------------------------------------------------------

struct MinimumCase {
  // Also becomes the end of the test's name, so it must be unique and made of letters and digits
  // only.
  const char* name;
  uint8_t rate;
  int32_t chips;
  // The smaller of five times the rate and the chips held; chips_left is what remains.
  uint16_t stake;
  int32_t chips_left;
};

// Without this, GoogleTest would print the bytes of the struct when a case fails.
void PrintTo(const MinimumCase& c, std::ostream* os) { *os << c.name; }

class MinimumBetTest : public PokerPotTest, public ::testing::WithParamInterface<MinimumCase> {};

TEST_P(MinimumBetTest, TakesFiveTimesTheRateOrEverythingLeft) {
  const MinimumCase& c = GetParam();
  visit.setup.ChipRate[kRed] = c.rate;
  // Blue has chips of its own, so taking from the wrong colour would be noticed.
  visit.ChipsInHand = {c.chips, 30, 40};
  TakeMinimumBet(table, kRed, 5);
  EXPECT_EQ(Stake(kRed), c.stake);
  EXPECT_EQ(visit.ChipsInHand[kRed], c.chips_left);
  EXPECT_EQ(visit.ChipsInHand[kBlue], 30);
  EXPECT_EQ(MessageLine(), "Taking Minimum Betting");
  EXPECT_EQ(console.cursor(), (Position{1, 2}));
}

// Rate 2 makes the minimum 10, so the first cases lie below, above and exactly on it. The largest
// rate a byte can hold gives 5 x 255 = 1275, which leaves 725 of 2000 chips.
INSTANTIATE_TEST_SUITE_P(Minimums, MinimumBetTest,
                         ::testing::Values(MinimumCase{"FewerChipsThanTheMinimum", 2, 7, 7, 0},
                                           MinimumCase{"MoreChipsThanTheMinimum", 2, 11, 10, 1},
                                           MinimumCase{"ExactlyTheMinimum", 2, 10, 10, 0},
                                           MinimumCase{"NoChips", 2, 0, 0, 0},
                                           MinimumCase{"HighestRate", 255, 2000, 1275, 725}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The pot ---------------------------------------------------------------------------------

TEST_F(PokerPotTest, StakesJoinThePotAndTheSlotHoldsThePot) {
  // Red has both a pot and a stake, 100 + 25 = 125; Blue has only a stake and Green only a pot,
  // whose 7 must still reach the slot.
  poker.Pot = {100, 0, 7};
  table.BetTable[kRed][1] = 25;
  table.BetTable[kBlue][1] = 3;
  AddStakesToPot(table, poker);
  EXPECT_EQ(poker.Pot, (ByColour<int32_t>{125, 3, 7}));
  EXPECT_EQ(Stake(kRed), 125);
  EXPECT_EQ(Stake(kBlue), 3);
  EXPECT_EQ(Stake(kGreen), 7);
}

TEST_F(PokerPotTest, ARaiseReplacesThePotFiguresWithTheNewTotals) {
  visit.ChipsInHand = {500, 500, 500};
  poker.Pot = {1000, 5, 0};
  // The slots start equal to the pot, as AddStakesToPot leaves them. The raise must count only the
  // newly typed chips, not these figures again.
  table.BetTable[kRed][1] = 1000;
  table.BetTable[kBlue][1] = 5;
  WriteAt(door, {25, 21}, Colour{pc_colour::kRed, pc_colour::kLightGrey, 0}, "1000");
  WriteAt(door, {45, 21}, Colour{pc_colour::kBlue, pc_colour::kLightGrey, 0}, "5");
  WriteAt(door, {67, 21}, Colour{pc_colour::kLightGreen, pc_colour::kLightGrey, 0}, "0");
  // Red raises by 20, Blue's empty entry counts as 0, and Green raises by 7.
  terminal.Keys("20\r\r7\r").Then([&] {
    // While Blue is asked, the old figures are gone and the Red raise is shown.
    EXPECT_EQ(Text({25, 21}, 4), "20  ");
    EXPECT_EQ(Text({45, 21}, 1), " ");
  });
  RaiseBet(table, poker, kStudPoker);
  EXPECT_EQ(poker.Pot, (ByColour<int32_t>{1020, 5, 7}));
  EXPECT_EQ(Text({25, 21}, 5), "1020 ");
  EXPECT_EQ(AttributeAt({25, 21}), Attribute(4, 7));
  EXPECT_EQ(Text({45, 21}, 2), "5 ");
  EXPECT_EQ(AttributeAt({45, 21}), Attribute(1, 7));
  EXPECT_EQ(Text({67, 21}, 2), "7 ");
  EXPECT_EQ(AttributeAt({67, 21}), Attribute(10, 7));
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{480, 500, 493}));
  EXPECT_EQ(Tally(kRed, kStudPoker), -20);
  EXPECT_EQ(Tally(kGreen, kStudPoker), -7);
}

TEST_F(PokerPotTest, PayingThePotShowsTheMessageAndWaits) {
  visit.ChipsInHand = {10, 0, 0};
  poker.Pot = {40, 0, 3};
  // The last argument is how many times the pot is paid: Red gets 2 x 40 on top of the 10 held,
  // which makes 90, and Green gets 2 x 3 = 6.
  PayPot(table, poker, "Congratulations You Win, Bank Drops                        ", kPoker, 2);
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{90, 0, 6}));
  // The whole payment is added to the tally, because the stake was taken off it when the bet was
  // made.
  EXPECT_EQ(Tally(kRed, kPoker), 80);
  EXPECT_EQ(Tally(kGreen, kPoker), 6);
  EXPECT_EQ(MessageLine(), "Congratulations You Win, Bank Drops");
  EXPECT_EQ(clock.slept(), milliseconds(1500));
  EXPECT_EQ(console.cursor_row(), 2);
}

TEST_F(PokerPotTest, APotAboveTheLargestStakeIsPaidAsTheLargestStakeNotWrappedRound) {
  // Chips converted above 65535 can make a pot of 65536; its low 16 bits would pay nothing.
  visit.ChipsInHand = {0, 0, 0};
  poker.Pot = {65536, 0, 0};
  PayPot(table, poker, "Congratulations You Win                                  ", kStudPoker, 1);
  // The payment stops at 65535, the most a 16-bit stake can hold.
  EXPECT_EQ(visit.ChipsInHand[kRed], 65535);
}

// --- The showdown ----------------------------------------------------------------------------

TEST_F(PokerPotTest, ABetterPlayerHandAtTheShowdownWinsTwiceThePot) {
  // Both hands are given unsorted, so the showdown has to sort them itself before the check of the
  // player's hand below can pass.
  poker.PlayerHand = ParseHand("QH QD 2C 5S 7H");
  poker.BankHand = ParseHand("10H 10D AC KS 7D");
  poker.Pot = {30, 0, 0};
  ShowdownResult(table, poker, kStudPoker);
  EXPECT_EQ(visit.ChipsInHand[kRed], 60);
  EXPECT_EQ(MessageLine(), "Congratulations You Win");
  EXPECT_EQ(Occurrences("Congratulations You Win                                  "), 1u);
  EXPECT_EQ(poker.PlayerCategory, kPair);
  // A pair of queens is worth 2 x 12 = 24 and a pair of tens 2 x 10 = 20, so the player wins
  // although the bank holds an ace.
  EXPECT_EQ(poker.PlayerValue, 24);
  EXPECT_EQ(poker.BankValue, 20);
  // The hands were sorted out of sight, and the table deals face down from now on.
  EXPECT_TRUE(table.DealFaceDown);
  EXPECT_EQ(HandText(poker.PlayerHand), "2C 5S 7H QD QH");
  // Twice the pause of a hand the bank wins; PayPot alone waits 1500 of these milliseconds.
  EXPECT_EQ(clock.slept(), milliseconds(3000));
}

TEST_F(PokerPotTest, ABetterBankHandAtTheShowdownKeepsThePot) {
  // Both hands hold a pair of kings, so the rank of the pair alone cannot decide the winner.
  poker.PlayerHand = ParseHand("9C KH 2H KD 5S");
  poker.BankHand = ParseHand("KS 3C AH KC 4D");
  poker.Pot = {30, 0, 0};
  ShowdownResult(table, poker, kStudPoker);
  EXPECT_EQ(visit.ChipsInHand[kRed], 0);
  EXPECT_EQ(Occurrences("Sorry Bank Wins                                          "), 1u);
  EXPECT_EQ(MessageLine(), "Sorry Bank Wins");
  // The showdown takes nothing more off the tally when the bank wins, since staking has already
  // counted the loss.
  EXPECT_EQ(Tally(kRed, kStudPoker), 0);
  EXPECT_EQ(clock.slept(), milliseconds(1500));
}

}  // namespace
}  // namespace vtr::testing

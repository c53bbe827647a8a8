/*
 * Checks the roulette bet rules on their own, without a screen or a game in progress: which values
 * a bet type accepts, which numbers it covers, its payout factor, and what a drawn number wins. A
 * key leads to a bet type, RouletteNumbersCovered turns type and value into a set of numbers, and
 * RegisterRouletteBet enters the stake into a RouletteTable, which RouletteWins then reads for one
 * number. Red and black are read from a SetupRecord, so the coverage calls take one. Two
 * parameterised suites hold expected values and coverage as tables; the other tests deal with edge
 * values, keys, damaged lists and summed stakes.
 */
#include "games/wheel/roulette_bets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/records.h"

namespace vtr::testing {
namespace {

// Eighteen numbers per colour, which together hold 1 to 36 once each. They are filled in here
// because the coverage of types 8 and 9 follows the setup record.
SetupRecord ShippedColours() {
  SetupRecord setup;
  setup.RouletteRed = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
  setup.RouletteBlack = {2, 4, 6, 8, 10, 11, 13, 15, 17, 20, 22, 24, 26, 28, 29, 31, 33, 35};
  return setup;
}

// Lists the covered numbers in rising order. The scan starts at 0, so a coverage that wrongly
// included 0 would show up in the comparison.
std::vector<int> Numbers(const RouletteCoverage& covered) {
  std::vector<int> numbers;
  for (int k = 0; k <= kRouletteNumbers; ++k) {
    if (covered.test(k)) numbers.push_back(k);
  }
  return numbers;
}

// Both ends are included when the step lands on them: Range(1, 34, 3) gives 1, 4, ..., 34.
std::vector<int> Range(int first, int last, int step = 1) {
  std::vector<int> numbers;
  for (int k = first; k <= last; k += step) numbers.push_back(k);
  return numbers;
}

// Returns a reference, so an unknown key needs some bet to stand in: the failure is recorded and
// type 1 is returned, which lets the test go on without dereferencing null.
const RouletteBetType& BetOfKey(char key) {
  const RouletteBetType* bet = RouletteBetTypeOfKey(key);
  EXPECT_NE(bet, nullptr) << key;
  return bet != nullptr ? *bet : RouletteBetTypeOf(1);
}

// --- Which values a bet accepts --------------------------------------------------------------

struct ValueRuleCase {
  // Also becomes the suffix of the generated test name, so it must be unique within the suite and
  // hold only letters, digits and underscores.
  const char* name;
  char key;
  std::vector<int> accepted;  // of 0-99: exactly these
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const ValueRuleCase& c, std::ostream* out) { *out << c.name; }

class ValueRuleTest : public ::testing::TestWithParam<ValueRuleCase> {};

// Collects the accepted values and compares the whole list, so a value wrongly accepted fails just
// as one wrongly refused does.
TEST_P(ValueRuleTest, AcceptsExactlyTheValuesOfItsRule) {
  const ValueRuleCase& c = GetParam();
  const RouletteBetType& bet = BetOfKey(c.key);
  std::vector<int> accepted;
  for (uint32_t value = 0; value < 100; ++value) {
    if (RouletteValueAccepted(bet.type, value)) accepted.push_back(int(value));
  }
  EXPECT_EQ(accepted, c.accepted);
}

// Leaves 24 numbers: 1, 2, 4, 5, ..., 34, 35.
std::vector<int> SplitFirstNumbers() {
  std::vector<int> numbers;
  for (int n = 1; n <= 36; ++n) {
    if (n % 3 != 0) numbers.push_back(n);  // 3, 6, ..., 36 have no right-hand neighbour
  }
  return numbers;
}

// Builds on the split rule, since a square also needs a right-hand neighbour. 33 is already gone
// as a multiple of 3, so the bound removes just 34 and 35 and leaves 22 numbers.
std::vector<int> SquareFirstNumbers() {
  std::vector<int> numbers;
  for (int n : SplitFirstNumbers()) {
    if (n <= 32) numbers.push_back(n);  // 33 and above have no row below
  }
  return numbers;
}

// Only the bets that ask for a value appear here. A street starts at the first number of a row, up
// to 34; a line bet spans two rows, so its last start is 31.
INSTANTIATE_TEST_SUITE_P(
    BetTypes, ValueRuleTest,
    ::testing::Values(ValueRuleCase{.name = "Straight", .key = '1', .accepted = Range(1, 36)},
                      ValueRuleCase{.name = "Split", .key = '2', .accepted = SplitFirstNumbers()},
                      ValueRuleCase{.name = "Street", .key = '3', .accepted = Range(1, 34, 3)},
                      ValueRuleCase{.name = "Square", .key = '4', .accepted = SquareFirstNumbers()},
                      ValueRuleCase{.name = "LineBet", .key = '5', .accepted = Range(1, 31, 3)},
                      ValueRuleCase{.name = "Dozen", .key = '6', .accepted = {1, 2, 3}},
                      ValueRuleCase{.name = "Column", .key = '7', .accepted = {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls the rule with bare type numbers, without the key lookup. For the square, 33 fails because
// it ends its row and 34 because no row follows, while 32 still has 33, 35 and 36 around it.
TEST(RouletteValueRules, TheEdgeValuesOfEachRule) {
  EXPECT_FALSE(RouletteValueAccepted(2, 36));
  EXPECT_TRUE(RouletteValueAccepted(2, 35));
  EXPECT_FALSE(RouletteValueAccepted(4, 33));
  EXPECT_FALSE(RouletteValueAccepted(4, 34));
  EXPECT_TRUE(RouletteValueAccepted(4, 32));
  EXPECT_FALSE(RouletteValueAccepted(5, 34));
  EXPECT_TRUE(RouletteValueAccepted(5, 31));
  // A dozen or column value is an index from 1 to 3, not a table number, so 36 must fail here
  // although a straight bet accepts it.
  for (int type : {6, 7}) {
    EXPECT_FALSE(RouletteValueAccepted(type, 0));
    EXPECT_FALSE(RouletteValueAccepted(type, 4));
    EXPECT_FALSE(RouletteValueAccepted(type, 36));
    EXPECT_FALSE(RouletteValueAccepted(type, 37));
  }
}

// --- What each bet covers and pays -----------------------------------------------------------

struct CoverageCase {
  const char* name;
  char key;
  uint32_t value;
  // Must be in rising order, because Numbers returns it that way and the vectors are compared
  // element by element.
  std::vector<int> covered;
  int type;
  // Multiplies the stake to give the whole payout, stake included: 10 on a straight pays 360.
  int factor;
};

void PrintTo(const CoverageCase& c, std::ostream* out) { *out << c.name; }

class CoverageTest : public ::testing::TestWithParam<CoverageCase> {};

TEST_P(CoverageTest, CoversItsNumbersAndPaysItsFactor) {
  const CoverageCase& c = GetParam();
  const RouletteBetType& bet = BetOfKey(c.key);
  EXPECT_EQ(bet.type, c.type);
  EXPECT_EQ(bet.factor, c.factor);
  EXPECT_EQ(Numbers(RouletteNumbersCovered(bet.type, c.value, ShippedColours())), c.covered);
}

// These two lists repeat the ones in ShippedColours as vectors, so a change to either place needs
// the same change in the other.
const std::vector<int> kRedNumbers{1,  3,  5,  7,  9,  12, 14, 16, 18,
                                   19, 21, 23, 25, 27, 30, 32, 34, 36};
const std::vector<int> kBlackNumbers{2,  4,  6,  8,  10, 11, 13, 15, 17,
                                     20, 22, 24, 26, 28, 29, 31, 33, 35};

// In each row the factor times the count of covered numbers is 36, for instance 18 x 2 for a split
// and 3 x 12 for a dozen. A new row can be checked the same way. Bets without a value pass 0.
INSTANTIATE_TEST_SUITE_P(
    BetTypes, CoverageTest,
    ::testing::Values(
        CoverageCase{.name = "StraightOn36",
                     .key = '1',
                     .value = 36,
                     .covered = {36},
                     .type = 1,
                     .factor = 36},
        CoverageCase{
            .name = "StraightOn1", .key = '1', .value = 1, .covered = {1}, .type = 1, .factor = 36},
        CoverageCase{.name = "SplitFrom35",
                     .key = '2',
                     .value = 35,
                     .covered = {35, 36},
                     .type = 2,
                     .factor = 18},
        CoverageCase{.name = "SplitFrom1",
                     .key = '2',
                     .value = 1,
                     .covered = {1, 2},
                     .type = 2,
                     .factor = 18},
        CoverageCase{.name = "StreetFrom34",
                     .key = '3',
                     .value = 34,
                     .covered = {34, 35, 36},
                     .type = 3,
                     .factor = 12},
        CoverageCase{.name = "SquareFrom32",
                     .key = '4',
                     .value = 32,
                     .covered = {32, 33, 35, 36},
                     .type = 4,
                     .factor = 9},
        CoverageCase{.name = "SquareFrom1",
                     .key = '4',
                     .value = 1,
                     .covered = {1, 2, 4, 5},
                     .type = 4,
                     .factor = 9},
        CoverageCase{.name = "LineBetFrom31",
                     .key = '5',
                     .value = 31,
                     .covered = Range(31, 36),
                     .type = 5,
                     .factor = 6},
        CoverageCase{.name = "FirstDozen",
                     .key = '6',
                     .value = 1,
                     .covered = Range(1, 12),
                     .type = 6,
                     .factor = 3},
        CoverageCase{.name = "SecondDozen",
                     .key = '6',
                     .value = 2,
                     .covered = Range(13, 24),
                     .type = 6,
                     .factor = 3},
        CoverageCase{.name = "ThirdDozen",
                     .key = '6',
                     .value = 3,
                     .covered = Range(25, 36),
                     .type = 6,
                     .factor = 3},
        CoverageCase{.name = "FirstColumn",
                     .key = '7',
                     .value = 1,
                     .covered = Range(1, 34, 3),
                     .type = 7,
                     .factor = 3},
        CoverageCase{.name = "ThirdColumn",
                     .key = '7',
                     .value = 3,
                     .covered = Range(3, 36, 3),
                     .type = 7,
                     .factor = 3},
        CoverageCase{
            .name = "Red", .key = '8', .value = 0, .covered = kRedNumbers, .type = 8, .factor = 2},
        CoverageCase{.name = "Black",
                     .key = '9',
                     .value = 0,
                     .covered = kBlackNumbers,
                     .type = 9,
                     .factor = 2},
        CoverageCase{.name = "Odd",
                     .key = 'O',
                     .value = 0,
                     .covered = Range(1, 35, 2),
                     .type = 10,
                     .factor = 2},
        CoverageCase{.name = "Even",
                     .key = 'E',
                     .value = 0,
                     .covered = Range(2, 36, 2),
                     .type = 11,
                     .factor = 2},
        CoverageCase{.name = "Low",
                     .key = 'L',
                     .value = 0,
                     .covered = Range(1, 18),
                     .type = 12,
                     .factor = 2},
        CoverageCase{.name = "High",
                     .key = 'H',
                     .value = 0,
                     .covered = Range(19, 36),
                     .type = 13,
                     .factor = 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The lookup does not fold case: o, e, l and h give null, so a caller that takes lower-case keys
// must convert them first.
TEST(RouletteBetKeys, OnlyTheThirteenKeysInUpperCaseChooseABet) {
  for (char key : std::string("0ABCDGIJKMNPQRSTUVWXYZoelh \r")) {
    EXPECT_EQ(RouletteBetTypeOfKey(key), nullptr) << key;
  }
}

// The colours are swapped against the usual ones, so a coverage built on a fixed colouring instead
// of the setup lists would fail.
TEST(RouletteCoverage, RedAndBlackCoverTheNumbersSetupListsForThem) {
  SetupRecord setup;
  setup.RouletteRed = {2, 4, 6, 8, 10, 11, 13, 15, 17, 20, 22, 24, 26, 28, 29, 31, 33, 35};
  setup.RouletteBlack = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
  EXPECT_EQ(Numbers(RouletteNumbersCovered(8, 0, setup)), kBlackNumbers);
  EXPECT_EQ(Numbers(RouletteNumbersCovered(9, 0, setup)), kRedNumbers);
}

// 0, 37 and 255 lie outside 1-36 and must be dropped, and the three entries of 5 must count as
// one. If each entry were registered, the stake on 5 would be 30 instead of 10.
TEST(RouletteCoverage, ADamagedListCoversEachOfItsNumbersOnceAndNothingOutsideTheTable) {
  SetupRecord setup;
  setup.RouletteRed = {0, 37, 255, 5, 5, 5, 36, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  RouletteTable table;
  RegisterRouletteBet(table, kRed, RouletteBetTypeOf(8), RouletteNumbersCovered(8, 0, setup), 10);
  EXPECT_EQ(Numbers(RouletteNumbersCovered(8, 0, setup)), (std::vector<int>{5, 36}));
  EXPECT_EQ(table.Stake[kRed][8][5], 10);
  for (int number = 1; number <= kRouletteNumbers; ++number) {
    if (number != 5 && number != 36) {
      EXPECT_EQ(table.Stake[kRed][8][number], 0) << number;
    }
  }
}

// The coverage applies the value rule itself, so a caller that skipped the check gets an empty
// set. A split from 36 would otherwise reach 37.
TEST(RouletteCoverage, AValueTheBetRefusesCoversNothing) {
  EXPECT_TRUE(RouletteNumbersCovered(2, 36, ShippedColours()).none());
  EXPECT_TRUE(RouletteNumbersCovered(6, 0, ShippedColours()).none());
  EXPECT_TRUE(RouletteNumbersCovered(7, 4, ShippedColours()).none());
}

// --- The table of a turn and what a number wins -----------------------------------------------

void Bet(RouletteTable& table, ChipColour colour, char key, uint32_t value, uint16_t stake) {
  const RouletteBetType& bet = BetOfKey(key);
  RegisterRouletteBet(table, colour, bet, RouletteNumbersCovered(bet.type, value, ShippedColours()),
                      stake);
}

// Stakes on the same colour, type and number add up to 10 + 15 = 25 and give a single win entry of
// 25 x 36 = 900, not two entries.
TEST(RouletteTurnTable, TwoEqualBetsPayAsOneOfTheirSummedStake) {
  RouletteTable twice;
  Bet(twice, kRed, '1', 17, 10);
  Bet(twice, kRed, '1', 17, 15);
  RouletteTable once;
  Bet(once, kRed, '1', 17, 25);
  EXPECT_EQ(RouletteWins(twice, 17), RouletteWins(once, 17));
  EXPECT_EQ(RouletteWins(twice, 17), (std::vector<RouletteWin>{{kRed, 1, 25 * 36}}));
  EXPECT_TRUE(RouletteWins(twice, 18).empty());
}

// The stake is summed per number, not per bet: 2 carries 12 and pays 216, while 1 carries only 5
// and pays 90, and 3 carries 7 and pays 126.
TEST(RouletteTurnTable, OverlappingSplitsBothPayWhenTheirSharedNumberIsDrawn) {
  RouletteTable table;
  Bet(table, kBlue, '2', 1, 5);  // 1 and 2
  Bet(table, kBlue, '2', 2, 7);  // 2 and 3
  EXPECT_EQ(RouletteWins(table, 2), (std::vector<RouletteWin>{{kBlue, 2, (5 + 7) * 18}}));
  EXPECT_EQ(RouletteWins(table, 1), (std::vector<RouletteWin>{{kBlue, 2, 5 * 18}}));
  EXPECT_EQ(RouletteWins(table, 3), (std::vector<RouletteWin>{{kBlue, 2, 7 * 18}}));
}

// The bets are placed out of order on purpose, green first and type 9 before type 6, so the result
// shows the order of the table and not that of betting. Blue has only a losing bet and gets no
// entry.
TEST(RouletteTurnTable, WinsComeByColourThenByBetType) {
  RouletteTable table;
  Bet(table, kGreen, 'O', 0, 4);
  Bet(table, kRed, '9', 0, 3);   // 35 is black
  Bet(table, kRed, 'O', 0, 2);   // and odd
  Bet(table, kRed, '6', 3, 1);   // third dozen
  Bet(table, kBlue, 'E', 0, 9);  // loses
  Bet(table, kRed, '8', 0, 9);   // loses
  EXPECT_EQ(RouletteWins(table, 35),
            (std::vector<RouletteWin>{{kRed, 6, 3}, {kRed, 9, 6}, {kRed, 10, 4}, {kGreen, 10, 8}}));
}

// The factor is entered although the stake is 0, so a factor in the table does not by itself mean
// a win.
TEST(RouletteTurnTable, AStakeOfZeroIsRegisteredButNeverWins) {
  RouletteTable table;
  Bet(table, kRed, '1', 36, 0);
  EXPECT_EQ(table.Factor[kRed][1][36], 36);
  EXPECT_TRUE(RouletteWins(table, 36).empty());
}

// Three stakes of 65535 sum to 196605, which no longer fits 16 bits, and pay 7077780. Sum and
// payout therefore need wider types than the stake parameter.
TEST(RouletteTurnTable, TheLargestStakesOnOneNumberArePaidInFull) {
  RouletteTable table;
  for (int bet = 0; bet < 3; ++bet) Bet(table, kRed, '1', 36, 65535);
  EXPECT_EQ(RouletteWins(table, 36),
            (std::vector<RouletteWin>{{kRed, 1, int64_t{3 * 65535} * 36}}));
}

}  // namespace
}  // namespace vtr::testing

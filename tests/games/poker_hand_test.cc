/*
 * Checks the rules for sorting, valuing and comparing Poker hands, without table or screen. Hands
 * are written as text and pass through the steps in a fixed order: SortHand puts the ranks in
 * rising order, EvaluateHand returns the category and marks cards, and ValueOfHand gives the
 * evaluated hand a number. CompareHands does this for two hands and breaks ties. Categories run
 * from 1 for the best to 10 for nothing, and the Ace is the lowest card in sorting but counts 14
 * in values.
 */
#include "games/poker/poker_hand.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "games/poker_test_cards.h"

namespace vtr::testing {
namespace {

// --- Sorting ---------------------------------------------------------------------------------

TEST(SortHandTest, ExchangesLowerRanksForwardAndNeverSwapsEqualRanks) {
  PokerHand hand = ParseHand("5H 5S 2C 9D 9H");
  // Marks belong to places, not to cards: sorting leaves them at 1 0 0 0 1 although the first
  // place now holds another card. Evaluation therefore has to come after sorting.
  hand.Marks = {1, 0, 0, 0, 1};
  SortHand(hand);
  // The 2 is exchanged with the first Five, which lands behind the second one.
  EXPECT_EQ(HandText(hand), "2C 5S 5H 9D 9H");
  EXPECT_EQ(MarksText(hand), "10001");
}

TEST(SortHandTest, SuitsTravelWithTheirRanksAndEmptyPlacesSortFirst) {
  // An empty place ranks below the Two and, as the evaluation cases show, below the Ace too.
  PokerHand hand = ParseHand("KH 2S KS -- --");
  SortHand(hand);
  EXPECT_EQ(HandText(hand), "-- -- 2S KH KS");
}

// --- Evaluation ------------------------------------------------------------------------------

struct EvaluateCase {
  const char* name;
  const char* cards;
  const char* sorted;
  HandCategory category;
  // One digit for each place of the sorted hand, 1 for a card that counts in a group of equal
  // ranks. In a full house the three equal cards alone are marked, and straights and flushes leave
  // 00000.
  const char* marks;
  // Apart from two pairs, the value is the sum of the marked ranks with the Ace as 14: three Nines
  // give 27, a pair of Aces 28.
  uint8_t value;  // ValueOfHand of the evaluated hand
};

void PrintTo(const EvaluateCase& c, std::ostream* os) { *os << c.name << " (" << c.cards << ")"; }

class EvaluateHandTest : public ::testing::TestWithParam<EvaluateCase> {};

TEST_P(EvaluateHandTest, FindsTheCategoryMarksItsCardsAndValuesThem) {
  const EvaluateCase& c = GetParam();
  PokerHand hand = ParseHand(c.cards);
  hand.Marks.fill(1);  // left over from an earlier evaluation
  SortHand(hand);
  EXPECT_EQ(HandText(hand), c.sorted);
  const HandCategory category = EvaluateHand(hand);
  EXPECT_EQ(category, c.category);
  EXPECT_EQ(MarksText(hand), c.marks);
  EXPECT_EQ(ValueOfHand(hand, category), c.value);
}

// An empty place acts as the rank just below the Ace, so -- A 2 3 4 is an unbroken run and gets
// category 6, while in -- 2 3 4 5 the Ace is missing and the result is 10. It shares no suit with
// the other cards, so four hearts beside it are no flush.
INSTANTIATE_TEST_SUITE_P(
    Hands, EvaluateHandTest,
    ::testing::Values(
        EvaluateCase{"RoyalFlushOfHearts", "KH AH QH 10H JH", "AH 10H JH QH KH", 1, "00000", 0},
        EvaluateCase{"AceTenToKingMixedIsNothing", "AH 10D JH QS KH", "AH 10D JH QS KH", 10,
                     "00000", 0},
        EvaluateCase{"TwoToSixOfSpadesIsAQuinteFlush", "6S 2S 4S 3S 5S", "2S 3S 4S 5S 6S", 2,
                     "00000", 0},
        EvaluateCase{"AceToFiveOfSpadesIsAFlush", "AS 2S 3S 4S 5S", "AS 2S 3S 4S 5S", 5, "00000",
                     0},
        EvaluateCase{"AceToFiveMixedIsAQuinte", "3C AH 5H 2D 4S", "AH 2D 3C 4S 5H", 6, "00000", 0},
        EvaluateCase{"FourAcesFirst", "AH AD AC AS 7H", "AH AD AC AS 7H", 3, "11110", 56},
        EvaluateCase{"FourKingsLast", "KH KD KC KS 7H", "7H KD KC KS KH", 3, "01111", 52},
        EvaluateCase{"FullNinesOverFours", "9H 9D 9C 4S 4H", "4S 4H 9C 9H 9D", 4, "00111", 27},
        EvaluateCase{"FullTwosOverKings", "2H KS 2D KH 2C", "2H 2D 2C KH KS", 4, "11100", 6},
        EvaluateCase{"BrelanInTheMiddle", "7D KH 7C 2H 7S", "2H 7C 7D 7S KH", 7, "01110", 21},
        EvaluateCase{"BrelanOfAces", "AH 9H AD 5S AC", "AH AD AC 5S 9H", 7, "11100", 42},
        EvaluateCase{"TwoPairsFirstFour", "3H 3D 5C 5S 8H", "3H 3D 5C 5S 8H", 8, "11110", 10},
        EvaluateCase{"TwoPairsLastFour", "2H 8D 8C 9S 9H", "2H 8D 8C 9S 9H", 8, "01111", 17},
        EvaluateCase{"TwoPairsAroundTheOddCard", "4H 4D 7C 9S 9H", "4H 4D 7C 9S 9H", 8, "11011",
                     18},
        EvaluateCase{"PairOfAcesCountsFourteenEach", "KH AH 5C AD 9S", "AH AD 5C 9S KH", 9, "11000",
                     28},
        EvaluateCase{"Nothing", "2H 5D 9C JS KH", "2H 5D 9C JS KH", 10, "00000", 0},
        // Four cards and an empty place, as after the fourth card of a stud hand.
        EvaluateCase{"EmptyPlaceCompletesAceToFour", "AH 2D 3C 4S --", "-- AH 2D 3C 4S", 6, "00000",
                     0},
        EvaluateCase{"EmptyPlaceWithAPair", "KH KD 3C 9S --", "-- 3C 9S KD KH", 9, "00011", 26},
        EvaluateCase{"EmptyPlaceWithFourKings", "KH KD KC KS --", "-- KD KC KS KH", 3, "01111", 52},
        EvaluateCase{"EmptyPlaceMatchesNoSuit", "2H 5H 9H JH --", "-- 2H 5H 9H JH", 10, "00000", 0},
        EvaluateCase{"EmptyPlaceDoesNotBridgeAGap", "2H 3D 4C 5S --", "-- 2H 3D 4C 5S", 10, "00000",
                     0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Comparison ------------------------------------------------------------------------------

struct CompareCase {
  const char* name;
  const char* player;
  const char* bank;
  HandCategory player_category;
  HandCategory bank_category;
  // Tie-break values for equal categories. When the categories differ both are 0, as the category
  // alone decides and the lower number wins.
  HandValues values;
  bool player_better;
};

void PrintTo(const CompareCase& c, std::ostream* os) {
  *os << c.name << " (" << c.player << " against " << c.bank << ")";
}

class CompareHandsTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareHandsTest, SortsEvaluatesAndBreaksTies) {
  const CompareCase& c = GetParam();
  PokerHand player = ParseHand(c.player);
  PokerHand bank = ParseHand(c.bank);
  const HandComparison comparison = CompareHands(player, bank);
  EXPECT_EQ(comparison.player_category, c.player_category);
  EXPECT_EQ(comparison.bank_category, c.bank_category);
  EXPECT_EQ(comparison.values.player, c.values.player);
  EXPECT_EQ(comparison.values.bank, c.values.bank);
  EXPECT_EQ(comparison.PlayerHoldsBetterHand(), c.player_better);
}

// Equal categories are compared by the value of the combination, 24 against 20 for Queens and
// Tens. If that ties, the highest remaining card counts: with a pair of Kings on both sides, 9
// stands against the Ace's 14. When the highest cards tie as well, King against King, the values
// become 1 and 0 and the player wins. The two hands may share cards, as the Sevens do, because the
// comparison looks at no deck.
INSTANTIATE_TEST_SUITE_P(
    Showdowns, CompareHandsTest,
    ::testing::Values(
        CompareCase{"PairOfKingsNineLosesToPairOfKingsAce",
                    "9C KH 2H KD 5S",
                    "KS 3C AH KC 4D",
                    9,
                    9,
                    {9, 14},
                    false},
        CompareCase{"HigherPairWins", "QH QD 2C 5S 7H", "10H 10D AC KS 7D", 9, 9, {24, 20}, true},
        CompareCase{"BetterCategoryWinsWithoutValues",
                    "AH AD KC KS 7H",
                    "2H 2D 2C 5S 7D",
                    8,
                    7,
                    {0, 0},
                    false},
        CompareCase{"EqualHighCardsGoToThePlayer",
                    "2H 5D 9C JS KH",
                    "3S 6C 8D 10H KD",
                    10,
                    10,
                    {1, 0},
                    true},
        CompareCase{
            "HigherHighCardWins", "2H 5D 9C JS QH", "3S 6C 8D 10H KD", 10, 10, {12, 13}, false},
        CompareCase{"EqualStraightsGoToThePlayerUnseen",
                    "2H 3D 4C 5S 6H",
                    "8S 9C 10D JH QD",
                    6,
                    6,
                    {1, 0},
                    true},
        CompareCase{"FlushesCompareTheirHighestCards",
                    "2H 5H 9H JH KH",
                    "3S 6S 8S 10S AS",
                    5,
                    5,
                    {13, 14},
                    false},
        CompareCase{"EqualBrelansCompareTheOtherCards",
                    "7H 7D 7C 2S QH",
                    "7S 7H 7D 3C JH",
                    7,
                    7,
                    {12, 11},
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vtr::testing

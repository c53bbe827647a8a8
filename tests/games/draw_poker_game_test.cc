/*
 * Plays Draw Poker from the first prompt to "Q" with scripted cards and keys, checking the board,
 * the payout of each kind of hand and the exchange of cards. Each test first queues its cards,
 * keys and Then checks, and only then calls Play, which runs the game and confirms that the script
 * was used up. The Then checks see the screen and chips as they are at that moment of the game.
 * The parameterised tests reuse one script for many hands or key choices.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/text.h"
#include "games/poker/draw_poker.h"
#include "games/poker_table_fixture.h"

namespace vtr::testing {
namespace {

// The player's cards: card i at column 25 + 7 x i of row 9.
constexpr int kColumn = 25;
constexpr int kRow = 9;
const char* const kPlayPrompt = "[P] - Poker  [Q] - Quit";
const char* const kChoicePrompt = "Choose [1 .. 5]  [D] Draw  [S] Stay";
// The top line of a card, face or back.
const std::string kCardTop = "\x1b[0;1;47m\xda\xc4\xc4\xc4\xc4\xc4\x1b[0;30;47m\xbf";
// A Red stake of 100, nothing in Blue and Green.
const char* const kStakes = "100\r00";

class DrawPokerTest : public PokerTableTest {
 protected:
  // The hand as text from left to right, such as "3C 6S 9H KD KH", with "back" for a card turned
  // face down.
  std::string Cards() const { return ShownRow({kColumn, kRow}); }
  int32_t Tally(ChipColour colour) const { return visit.gambler.WinningsToday[colour][kDrawPoker]; }
  // Has to come last in the script, since the game runs to its end inside this call. Leftover keys
  // or cards fail here, which catches a hand that drew fewer cards than planned.
  void Play() {
    EXPECT_EQ(DrawPokerGame(visit), CommandResult::RedrawMenu());
    EXPECT_TRUE(terminal.script_done());
    EXPECT_TRUE(random.done()) << "every scripted card dealt";
  }
};

TEST_F(DrawPokerTest, TheBoardShowsThePayTableAndNumbersTheCardPlaces) {
  terminal.Then([&] {
    EXPECT_EQ(Message(), kPlayPrompt);
    const char* const names[] = {"Royal Flush", "Quinte Flush", "Carre",     "Full", "Flush",
                                 "Quinte",      "Brelan",       "Two Pairs", "Pair"};
    const char* const figures[] = {"x10", "x8", "x6", "x5", "x4", "x3", "x2", "x1", "x0"};
    // Nine lines from row 8 to row 16, the best hand first.
    for (int line = 0; line < 9; ++line) {
      const std::string name = names[line];
      EXPECT_EQ(Text({4, 8 + line}, static_cast<int>(name.size())), name);
      EXPECT_EQ(AttributeAt({4, 8 + line}), Attribute(1, 7));
      // The shorter figures are padded to three cells, so "x8" is compared as "x8 ".
      EXPECT_EQ(Text({18, 8 + line}, 3), FitText(figures[line], 3));
      EXPECT_EQ(AttributeAt({18, 8 + line}), Attribute(14, 7));
    }
    // The pay table raised, the card box sunken.
    EXPECT_EQ(CellAt({2, 7}), (Cell{0xda, Attribute(15, 7)}));
    EXPECT_EQ(CellAt({22, 17}), (Cell{0xd9, Attribute(0, 7)}));
    EXPECT_EQ(CellAt({23, 7}), (Cell{0xda, Attribute(0, 7)}));
    EXPECT_EQ(CellAt({78, 17}), (Cell{0xd9, Attribute(15, 7)}));
    for (int position = 1; position <= 5; ++position) {
      // The number stands two cells right of its box's corner: place 1 has the corner at column 33
      // and the number at 35, place 5 has them at 61 and 63.
      const int middle = 33 + 7 * (position - 1) + 2;
      EXPECT_EQ(Text({middle, 15}, 1), std::to_string(position));
      EXPECT_EQ(AttributeAt({middle, 15}), Attribute(14, 7));
      EXPECT_EQ(Text({middle - 2, 14}, 1), "\xda");
    }
    EXPECT_EQ(Text({13, 19}, 11), "Red Chips :");
    EXPECT_EQ(Text({5, 24}, 12), "Status Bar :");
  });
  terminal.Keys("Q");
  Play();
}

// --- The pay table ---------------------------------------------------------------------------

struct PayCase {
  const char* name;
  const char* cards;
  const char* message;
  int32_t red_chips;  // after 1000, a stake of 100 and the payout
};

void PrintTo(const PayCase& c, std::ostream* os) { *os << c.name << " (" << c.cards << ")"; }

class DrawPokerPayTest : public DrawPokerTest, public ::testing::WithParamInterface<PayCase> {};

// Stays with the five dealt cards, so the scripted hand is the one that is paid. The message is
// checked before "Q", while the result of this hand is the last thing played.
TEST_P(DrawPokerPayTest, TheFinalHandIsPaidByItsCategory) {
  const PayCase& c = GetParam();
  Deal(c.cards);
  terminal.Keys("P").Keys(kStakes).Then([&] { EXPECT_EQ(Message(), kChoicePrompt); });
  terminal.Keys("S").Then([&] { EXPECT_EQ(Occurrences(c.message), 1u); });
  terminal.Keys("Q");
  Play();
  EXPECT_EQ(visit.ChipsInHand[kRed], c.red_chips);
  EXPECT_EQ(visit.ChipsInHand[kBlue], 1000);
  // The tally counts the net result, stake included: a Royal Flush ends at 2000 and gives 1000, a
  // losing hand gives -100.
  EXPECT_EQ(Tally(kRed), c.red_chips - 1000);
  EXPECT_EQ(visit.gambler.PlaysToday[kDrawPoker], 1);
}

// The stake has already left the chips, so xN pays N + 1 times the stake: x8 gives 1000 - 100 +
// 900 = 1800 and x1 gives 1100. The pair is the exception: its x0 returns nothing and leaves 900,
// the same as a lost hand. Ace to five in mixed suits counts as a Quinte, but ten to ace in mixed
// suits loses. Several hands are listed out of order, so the result does not depend on the order
// of the deal.
INSTANTIATE_TEST_SUITE_P(
    Hands, DrawPokerPayTest,
    ::testing::Values(
        PayCase{"RoyalFlushAddsElevenTimesTheStake", "KH AH QH 10H JH",
                "Player Wins x10                          ", 2000},
        PayCase{"QuinteFlush", "9S 5S 6S 7S 8S", "Player Wins x8                           ", 1800},
        PayCase{"Carre", "4H 4D 4C 4S KH", "Player Wins x6                           ", 1600},
        PayCase{"Full", "9H 9D 9C 4S 4H", "Player Wins x5                           ", 1500},
        PayCase{"Flush", "2D 7D 9D JD KD", "Player Wins x4                           ", 1400},
        PayCase{"AceToFiveMixedIsAQuinte", "3C AH 5H 2D 4S",
                "Player Wins x3                           ", 1300},
        PayCase{"Brelan", "7D KH 7C 2H 7S", "Player Wins x2                           ", 1200},
        PayCase{"TwoPairsPayTheStakeTwice", "3H 3D 5C 5S 8H",
                "Player Wins x1                           ", 1100},
        PayCase{"APairAddsNothing", "KH KD 3C 6S 9H", "Player Wins x0                           ",
                900},
        PayCase{"TenToAceMixedPaysNothing", "10H JD QC KS AH",
                "Sorry You Loose                             ", 900}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The card choice -------------------------------------------------------------------------

struct KeepCase {
  const char* name;
  // The keys typed at the choice prompt; the first one also decides how many card redraws the test
  // expects.
  const char* keys;
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class DrawPokerKeepTest : public DrawPokerTest, public ::testing::WithParamInterface<KeepCase> {};

// Only five cards are scripted, so a sixth draw would not go unnoticed. The kings come back as KD
// KH although KH was dealt first: the hand is shown sorted.
TEST_P(DrawPokerKeepTest, TheDealtHandIsKeptAndNoCardIsDrawnAgain) {
  Deal("KH KD 3C 6S 9H");
  terminal.Keys("P").Keys(kStakes).Then([&] { EXPECT_EQ(Occurrences(kCardTop), 5u); });
  terminal.Keys(GetParam().keys).Then([&] {
    EXPECT_EQ(Cards(), "3C 6S 9H KD KH");
    // Choosing card 1 turns it face down and choosing it again turns it up, which draws its top
    // line twice more: 5 + 2 = 7. The other two cases redraw nothing.
    EXPECT_EQ(Occurrences(kCardTop), 5u + (GetParam().keys[0] == '1' ? 2u : 0u));
    EXPECT_EQ(Occurrences("Player Wins x0"), 1u);
  });
  terminal.Keys("Q");
  Play();
}

INSTANTIATE_TEST_SUITE_P(Choices, DrawPokerKeepTest,
                         ::testing::Values(KeepCase{"StayWithNothingChosen", "S"},
                                           KeepCase{"DrawWithNothingChosen", "D"},
                                           KeepCase{"ACardChosenTwice", "11D"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Numbers 1 to 3 refer to the sorted hand, so 3C, 6S and 9H go and the pair of kings stays. With
// KS, 2H and 4D the hand is sorted again and holds three kings: 1000 - 100 + 300 = 1200.
TEST_F(DrawPokerTest, TheChosenCardsAreReplacedAndTheNewHandIsPaid) {
  Deal("KH KD 3C 6S 9H");
  Deal("KS 2H 4D");
  terminal.Keys("P").Keys(kStakes).Keys("123").Then([&] {
    EXPECT_EQ(Cards(), "back back back KD KH");
    EXPECT_EQ(Message(), kChoicePrompt);
  });
  // Keys that are not part of the choice are ignored.
  terminal.Keys("xRD").Then([&] {
    EXPECT_EQ(Cards(), "2H 4D KS KD KH");
    EXPECT_EQ(Occurrences("Player Wins x2"), 1u);
  });
  terminal.Keys("Q");
  Play();
  EXPECT_EQ(visit.ChipsInHand[kRed], 1200);
}

// The first hand is a pair, which returns nothing and leaves 900; the second has no pair and loses
// 5, leaving 895.
TEST_F(DrawPokerTest, TheNextHandErasesThePreviousStakes) {
  Deal("KH KD 3C 6S 9H");
  Deal("2H 5D 9C JS KH");
  terminal.Keys("P").Keys(kStakes).Keys("S");
  terminal.Keys("P").Then([&] {
    EXPECT_EQ(Text({25, 19}, 3), "   ");
    EXPECT_EQ(Message(), "Please Make Your Bets Red Chips = 900");
  });
  // Blue and Green are answered by a single 0 each. "5  " also proves the erasing, as leftover
  // digits of the 100 would show as "500".
  terminal.Keys("5\r00S").Then([&] { EXPECT_EQ(Text({25, 19}, 3), "5  "); });
  terminal.Keys("Q");
  Play();
  EXPECT_EQ(visit.ChipsInHand[kRed], 895);
  EXPECT_EQ(visit.gambler.PlaysToday[kDrawPoker], 2);
}

}  // namespace
}  // namespace vtr::testing

/*
 * Plays whole hands of Poker through PokerGame and checks the screen, the purse, the day's tally
 * and the time spent waiting. A test first queues the cards, then the keys, and at last calls
 * Play, which runs the game until the queued Q leaves it. Checks inside Then run once the keys
 * before them are used up, so they see the table in mid-hand; checks after Play see the final
 * result. Cards must be queued in the order the game draws them: the alternating deal, the
 * player's exchange, then the bank's.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>

#include "games/poker/poker.h"
#include "games/poker_table_fixture.h"

namespace vtr::testing {
namespace {

using std::chrono::milliseconds;

// The rows of cards: card i at column 17 + 7 x i.
constexpr int kColumn = 17;
constexpr int kBankRow = 3;
constexpr int kPlayerRow = 11;
// Each card of the deal waits twice 100 ms.
constexpr milliseconds kPerCard{200};

// Occurrences looks for the exact text, so the trailing blanks count. kBankWins and kPlayerDrops
// hold the same words and differ in the number of blanks alone.
const std::string kBankDrops = "Congratulations You Win, Bank Drops                        ";
const std::string kBankWins = "Sorry Bank Wins                                            ";
const std::string kPlayerDrops = "Sorry Bank Wins                                             ";
const char* const kPlayPrompt = "[P] - Play  [Q] - Quit";
const char* const kChoicePrompt = "Choose [1 .. 5]  [D] Draw  [S] Stay  [R] Raise  [P] Drop";
const char* const kAfterDrawPrompt = "[R] Raise  [S] Stay  [P] Drop";

// Minimum stakes of 5 Red, 10 Blue and 50 Green chips at chip rates of 1.
class PokerGameTest : public PokerTableTest {
 protected:
  // Player and bank receive their cards alternately.
  void DealHands(std::string_view player, std::string_view bank) {
    const std::vector<Card> player_cards = CardsOf(player);
    const std::vector<Card> bank_cards = CardsOf(bank);
    // The loop runs over the player's cards, so the bank needs at least as many. With 2H 5D and AH
    // AD the queue becomes 2H AH 5D AD.
    for (size_t i = 0; i < player_cards.size(); ++i) {
      ScriptCards(random, {player_cards[i], bank_cards[i]});
    }
  }
  std::string BankRow() const { return ShownRow({kColumn, kBankRow}); }
  std::string PlayerRow() const { return ShownRow({kColumn, kPlayerRow}); }
  int32_t Tally(ChipColour colour) const { return visit.gambler.WinningsToday[colour][kPoker]; }

  // Both scripts must be used up exactly: a leftover key means the game ended early, a leftover
  // card that fewer cards were drawn than expected.
  void Play() {
    EXPECT_EQ(PokerGame(visit), CommandResult::RedrawMenu());
    EXPECT_TRUE(terminal.script_done());
    EXPECT_TRUE(random.done()) << "every scripted card dealt";
  }
};

TEST_F(PokerGameTest, TheBoardWaitsForPlayOrQuit) {
  terminal.Then([&] {
    EXPECT_EQ(Message(), kPlayPrompt);
    EXPECT_EQ(Text({5, 24}, 12), "Status Bar :");
    EXPECT_EQ(Text({13, 21}, 11), "Red Chips :");
    EXPECT_EQ(Text({15, 2}, 1), "\xda");
    // A card is 7 columns wide and place 1 starts at column 24, so its digit stands in the middle
    // at 24 + 3 = 27; place 5 gives 52 + 3 = 55.
    EXPECT_EQ(Text({27, 17}, 1), "1");
    EXPECT_EQ(Text({55, 17}, 1), "5");
  });
  terminal.Keys("Q");
  Play();
  EXPECT_EQ(visit.gambler.PlaysToday[kPoker], 0);
}

TEST_F(PokerGameTest, StayingAtOnceWithAWorseHandShowsTheBanksCardsAndLosesThePot) {
  DealHands("2H 5D 9C JS KH", "AH AD 4C 7S 8D");
  Deal("3C 6S 10D");  // the bank keeps its Aces and draws three
  terminal.Keys("P").Then([&] {
    EXPECT_EQ(BankRow(), "back back back back back");
    EXPECT_EQ(PlayerRow(), "2H 5D 9C JS KH");
    EXPECT_EQ(Message(), kChoicePrompt);
    EXPECT_EQ(Text({25, 21}, 2), "5 ");
    EXPECT_EQ(Text({45, 21}, 3), "10 ");
    EXPECT_EQ(Text({67, 21}, 3), "50 ");
  });
  terminal.Keys("S").Then([&] {
    EXPECT_EQ(BankRow(), "AH AD 3C 6S 10D");
    EXPECT_EQ(Occurrences(kBankWins), 1u);
  });
  terminal.Keys("Q");
  Play();
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{995, 990, 950}));
  EXPECT_EQ(Tally(kRed), -5);
  EXPECT_EQ(Tally(kGreen), -50);
  EXPECT_EQ(visit.gambler.PlaysToday[kPoker], 1);
  // Ten dealt cards and the bank's three take 13 x 200 = 2600 ms; the result message adds 1500.
  EXPECT_EQ(clock.slept(), 13 * kPerCard + milliseconds(1500));
}

TEST_F(PokerGameTest, DrawingIntoABetterHandMakesTheBankDropAtOnce) {
  DealHands("2H 2D 9C JS KH", "AH AD 4C 7S 8D");
  Deal("2C 5H 6S");   // the player's three new cards
  Deal("3C 4D 10S");  // the bank's
  terminal.Keys("P345").Then([&] { EXPECT_EQ(PlayerRow(), "2H 2D back back back"); });
  terminal.Keys("D").Then([&] {
    EXPECT_EQ(PlayerRow(), "2H 2D 2C 5H 6S");
    EXPECT_EQ(BankRow(), "back back back back back") << "the bank's cards stay face down";
    EXPECT_EQ(Occurrences(kBankDrops), 1u);
    EXPECT_EQ(Message(), kPlayPrompt) << "no further choice";
  });
  terminal.Keys("Q");
  Play();
  // The stakes leave 995, 990 and 950 chips. Three Twos beat the pair of Aces by category, and the
  // pot comes back twice: 995 + 2 x 5 = 1005.
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{1005, 1010, 1050}));
  EXPECT_EQ(Tally(kRed), 5);
  EXPECT_EQ(Tally(kGreen), 50);
}

TEST_F(PokerGameTest, AHigherPairWhenStayingPaysThePotBackOnce) {
  DealHands("KH KD 3C 6S 9H", "QH QD 2C 4S 7H");
  Deal("3D 5H 8S");
  terminal.Keys("PS").Then([&] {
    EXPECT_EQ(Occurrences(kBankDrops), 1u);
    EXPECT_EQ(BankRow(), "back back back back back");
  });
  terminal.Keys("Q");
  Play();
  // Both hands are pairs, so the Kings win by value and the pot is paid once: 995 + 5 = 1000.
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{1000, 1000, 1000}));
  EXPECT_EQ(Tally(kRed), 0);
}

TEST_F(PokerGameTest, TwoFlushesEndTheHandSilentlyAndThePotIsLost) {
  DealHands("2H 5H 9H JH KH", "3S 6S 8S 10S AS");
  terminal.Keys("PSQ");
  Play();
  EXPECT_EQ(Occurrences("Sorry Bank Wins"), 0u);
  EXPECT_EQ(Occurrences("Congratulations"), 0u);
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{995, 990, 950}));
  EXPECT_EQ(clock.slept(), 10 * kPerCard) << "no message waited for";
}

TEST_F(PokerGameTest, AfterDrawingIntoAWorseHandOnlyRaiseStayAndDropRemain) {
  DealHands("2H 5D 9C JS KH", "AH AD 4C 7S 8D");
  Deal("3S");         // the player's new first card
  Deal("3C 6S 10D");  // the bank's three
  terminal.Keys("P1D").Then([&] {
    EXPECT_EQ(PlayerRow(), "3S 5D 9C JS KH");
    EXPECT_EQ(BankRow(), "back back back back back");
    EXPECT_EQ(Message(), kAfterDrawPrompt);
    EXPECT_EQ(Occurrences("Sorry Bank Wins"), 0u);
  });
  // Card keys and a second draw are no longer taken; staying draws nothing more for the bank.
  terminal.Keys("2D").Then([&] { EXPECT_EQ(PlayerRow(), "3S 5D 9C JS KH"); });
  terminal.Keys("S").Then([&] {
    EXPECT_EQ(BankRow(), "AH AD 3C 6S 10D");
    EXPECT_EQ(Occurrences(kBankWins), 1u);
  });
  terminal.Keys("Q");
  Play();
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{995, 990, 950}));
}

TEST_F(PokerGameTest, ALowerPairAfterTheDrawIsToldButTheHandGoesOnUntilTheStay) {
  DealHands("2H 2D 9C JS KH", "AH AD 4C 7S 8D");
  // The player presses D with no card chosen and takes none, so these three cards are the bank's.
  Deal("3C 6S 10D");
  terminal.Keys("PD").Then([&] {
    EXPECT_EQ(Occurrences(kBankWins), 1u);
    EXPECT_EQ(Message(), kAfterDrawPrompt);
  });
  terminal.Keys("S").Then([&] {
    EXPECT_EQ(Occurrences(kBankWins), 2u);
    EXPECT_EQ(BankRow(), "back back back back back") << "only a better bank category is shown";
  });
  terminal.Keys("Q");
  Play();
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{995, 990, 950}));
}

TEST_F(PokerGameTest, RaisesBeforeAndAfterTheDrawAllGoIntoThePot) {
  DealHands("2H 5D 9C JS KH", "AH AD 4C 7S 8D");
  Deal("3C 6S 10D");
  // After P and R, Red gets 20 and Enter; a 0 ends its entry without Enter, so the two zeros
  // answer Blue and Green.
  terminal.Keys("PR20\r00").Then([&] {
    EXPECT_EQ(Text({25, 21}, 3), "25 ");
    EXPECT_EQ(Text({45, 21}, 3), "10 ");
    EXPECT_EQ(Text({67, 21}, 3), "50 ");
    EXPECT_EQ(Message(), kChoicePrompt);
  });
  terminal.Keys("D").Then([&] { EXPECT_EQ(Message(), kAfterDrawPrompt); });
  terminal.Keys("R100\r5\r0").Then([&] {
    EXPECT_EQ(Text({25, 21}, 4), "125 ");
    EXPECT_EQ(Text({45, 21}, 3), "15 ");
    EXPECT_EQ(Text({67, 21}, 3), "50 ");
  });
  terminal.Keys("P").Then([&] { EXPECT_EQ(Occurrences(kPlayerDrops), 1u); });
  terminal.Keys("Q");
  Play();
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{875, 985, 950}));
  EXPECT_EQ(Tally(kRed), -125);
  EXPECT_EQ(Tally(kBlue), -15);
}

TEST_F(PokerGameTest, FromTheSecondHandOnTheCardPlacesAreEmptiedBeforeTheDeal) {
  // The upper edge of an empty place: corner, five blanks, corner. It is expected 10 times in the
  // second hand, for five places in each of two rows.
  const std::string empty_place_top = "\xda     \xbf";
  DealHands("2H 5D 9C JS KH", "3S 6S 8S 10S AS");
  DealHands("2H 5D 9C JS KH", "3S 6S 8S 10S AS");
  terminal.Keys("PS").Then([&] { EXPECT_EQ(Occurrences(empty_place_top), 0u); });
  terminal.Keys("PS").Then([&] { EXPECT_EQ(Occurrences(empty_place_top), 10u); });
  terminal.Keys("Q");
  Play();
  EXPECT_EQ(visit.gambler.PlaysToday[kPoker], 2);
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{990, 980, 900}));
}

// --- The bank's draw -------------------------------------------------------------------------

struct BankDrawCase {
  const char* name;
  const char* bank;
  const char* drawn;  // the cards the bank draws
  const char* shown;  // its hand at the end, sorted
};

// The test framework finds this by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failure would print the parameter as raw bytes.
void PrintTo(const BankDrawCase& c, std::ostream* os) { *os << c.name << " (" << c.bank << ")"; }

class BankDrawTest : public PokerGameTest, public ::testing::WithParamInterface<BankDrawCase> {};

TEST_P(BankDrawTest, TheBankKeepsItsCombinationAndDrawsTheRest) {
  const BankDrawCase& c = GetParam();
  // The player holds nothing, so a bank hand of a pair or better wins by category and is turned
  // face up, which lets the test read it. A bank case that ended with nothing would show card
  // backs.
  DealHands("2H 5D 9C JS KH", c.bank);
  Deal(c.drawn);
  terminal.Keys("PS").Then([&] { EXPECT_EQ(BankRow(), c.shown); });
  terminal.Keys("Q");
  Play();
}

// Sorting by exchange decides the suit order in the expected rows. In the first case the 2D moves
// to the front and is replaced by the KC, and sorting again yields 7D 7C 7S 7H KC.
INSTANTIATE_TEST_SUITE_P(
    BankHands, BankDrawTest,
    ::testing::Values(
        BankDrawCase{"FourOfAKindReplacesItsFifthCard", "7H 7D 7C 7S 2D", "KC", "7D 7C 7S 7H KC"},
        BankDrawCase{"AStraightIsKept", "4H 5C 6C 7S 8D", "", "4H 5C 6C 7S 8D"},
        BankDrawCase{"AFlushIsKept", "3S 6S 8S 10S AS", "", "AS 3S 6S 8S 10S"},
        BankDrawCase{"AFullHouseIsKept", "8H 8D 8C 4S 4H", "", "4S 4H 8C 8H 8D"},
        BankDrawCase{"ThreeOfAKindDrawsTwo", "QH QD QC 2S 3D", "10H 4C", "4C 10H QC QH QD"},
        BankDrawCase{"NothingDrawsFive", "2D 4C 6S 8H 10C", "AS AC 3H 4H 6H", "AS AC 3H 4H 6H"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vtr::testing

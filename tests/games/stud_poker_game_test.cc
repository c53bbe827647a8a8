/*
 * Plays whole hands of stud poker against the bank with scripted cards and keys, and checks the
 * board, the result texts and the gambler's chips. A hand's cards are queued with DealCards, its
 * keys on the terminal with checks between them. Nothing runs until Play starts the game, so both
 * queues must be filled before that call, and chips and day totals are read after it returns. The
 * cards queued must be exactly those the hand uses, so a hand that ends early gets a shorter
 * script.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "games/poker/stud_poker.h"
#include "games/poker_table_fixture.h"

namespace vtr::testing {
namespace {

using std::chrono::milliseconds;

// The rows of cards: card k at column 17 + 7 x k.
constexpr int kColumn = 17;
constexpr int kBankRow = 5;
constexpr int kPlayerRow = 14;
constexpr milliseconds kPerCard{200};

// The two losing texts differ only in the run of blanks at their end, so the blanks are part of
// what a test looks for.
const std::string kPlayerDrops = "Sorry Bank Wins           ";
const std::string kBankDrops = "Congratulations You Win, Bank Drop      ";
const std::string kPlayerWins = "Congratulations You Win                                  ";
const std::string kBankWins = "Sorry Bank Wins                                          ";
const char* const kChoicePrompt = " [D] Drop  [R] Raise Bet";
// A Red stake of 100, nothing in Blue and Green; a raise of nothing.
const char* const kStakes = "100\r00";
// A zero takes no Enter, unlike the 100 in kStakes, so R and three zeros answer one whole choice.
const char* const kNoRaise = "R000";

class StudPokerTest : public PokerTableTest {
 protected:
  // The bank's hole card and the player's first card, then one card each at a time, the bank's
  // first.
  void DealCards(std::string_view bank, std::string_view player) {
    const std::vector<Card> bank_cards = CardsOf(bank);
    const std::vector<Card> player_cards = CardsOf(player);
    // The bank's count drives the loop, so the player needs at least as many cards. "9S 3D"
    // against "KH 2C" is queued as 9S, KH, 3D, 2C.
    for (size_t i = 0; i < bank_cards.size(); ++i) {
      ScriptCards(random, {bank_cards[i], player_cards[i]});
    }
  }
  std::string BankRow() const { return ShownRow({kColumn, kBankRow}); }
  std::string PlayerRow() const { return ShownRow({kColumn, kPlayerRow}); }
  void Play() {
    // The game returns only if the script ends in Q, after the last hand has been settled.
    EXPECT_EQ(StudPokerGame(visit), CommandResult::RedrawMenu());
    EXPECT_TRUE(terminal.script_done());
    EXPECT_TRUE(random.done()) << "every scripted card dealt, and no more";
  }
};

TEST_F(StudPokerTest, TheBoardHasTwoRowsOfEmptyCardPlaces) {
  terminal.Then([&] {
    EXPECT_EQ(Message(), "[P] - Play  [Q] - Quit");
    // 0xda and 0xd9 are the upper left and lower right corners of a box in code page 437.
    EXPECT_EQ(CellAt({15, 4}), (Cell{0xda, Attribute(0, 7)}));
    EXPECT_EQ(CellAt({69, 10}), (Cell{0xd9, Attribute(15, 7)}));
    EXPECT_EQ(CellAt({15, 13}), (Cell{0xda, Attribute(0, 7)}));
    EXPECT_EQ(BankRow(), "empty empty empty empty empty");
    EXPECT_EQ(PlayerRow(), "empty empty empty empty empty");
    EXPECT_EQ(Text({13, 21}, 11), "Red Chips :");
    EXPECT_EQ(Text({5, 24}, 12), "Status Bar :");
  });
  terminal.Keys("Q");
  Play();
}

TEST_F(StudPokerTest, DroppingAfterTheSecondCardLosesAndTurnsTheHoleCardUp) {
  DealCards("9S 3D", "KH 2C");
  terminal.Keys("P").Keys(kStakes).Then([&] {
    EXPECT_EQ(BankRow(), "back 3D empty empty empty");
    EXPECT_EQ(PlayerRow(), "KH 2C empty empty empty");
    EXPECT_EQ(Message(), kChoicePrompt);
  });
  terminal.Keys("D").Then([&] {
    EXPECT_EQ(BankRow(), "9S 3D empty empty empty");
    EXPECT_EQ(Occurrences(kPlayerDrops), 1u);
    EXPECT_EQ(Occurrences("Congratulations"), 0u);
  });
  terminal.Keys("Q");
  Play();
  EXPECT_EQ(visit.ChipsInHand[kRed], 900);
  EXPECT_EQ(visit.gambler.WinningsToday[kRed][kStudPoker], -100);
  // Two cards on each side take 4 x 200 ms = 800 ms, which makes 2300 ms in all.
  EXPECT_EQ(clock.slept(), 4 * kPerCard + milliseconds(1500));
}

TEST_F(StudPokerTest, APairAgainstNothingAfterTheFourthCardMakesTheBankDrop) {
  DealCards("9S 3D 5C JH", "KH KC 2D 7S");
  // The three choices fall after the second, third and fourth card. The 50 in Red is added at the
  // second of them, so the stake shown grows from 100 to 150.
  terminal.Keys("P").Keys(kStakes).Keys(kNoRaise).Keys("R50\r00").Then([&] {
    EXPECT_EQ(Text({25, 21}, 4), "150 ");
  });
  terminal.Keys(kNoRaise).Then([&] {
    EXPECT_EQ(Occurrences(kBankDrops), 1u);
    EXPECT_EQ(BankRow(), "9S 3D 5C JH empty") << "no fifth card";
    EXPECT_EQ(PlayerRow(), "KH KC 2D 7S empty") << "the cards lie as they were dealt";
  });
  terminal.Keys("Q");
  Play();
  // Losing 100 leaves 900 in the other tests, so the gambler starts with 1000: 1000 - 150 + 2 x
  // 150 = 1150, a net win of 150.
  EXPECT_EQ(visit.ChipsInHand[kRed], 1150) << "twice the pot of 150";
  EXPECT_EQ(visit.gambler.WinningsToday[kRed][kStudPoker], 150);
}

TEST_F(StudPokerTest, AceToFourAfterTheFourthCardIsAQuinteAndWinsEarly) {
  // The bank holds a pair of Kings here, so the player's four cards must count as more than a pair
  // for the bank to drop.
  DealCards("KH KD 9C 5S", "AH 2D 3C 4S");
  terminal.Keys("P").Keys(kStakes).Keys(kNoRaise).Keys(kNoRaise).Keys(kNoRaise);
  terminal.Then([&] { EXPECT_EQ(Occurrences(kBankDrops), 1u); });
  terminal.Keys("Q");
  Play();
  EXPECT_EQ(visit.ChipsInHand[kRed], 1100);
}

TEST_F(StudPokerTest, NothingOnEitherSideAfterTheFourthCardPlaysOn) {
  DealCards("9S 3D 5C JH 2S", "KH QC 2D 7S 8H");
  terminal.Keys("P").Keys(kStakes).Keys(kNoRaise).Keys(kNoRaise).Keys(kNoRaise).Then([&] {
    EXPECT_EQ(Occurrences("Congratulations"), 0u);
    EXPECT_EQ(BankRow(), "back 3D 5C JH 2S");
    EXPECT_EQ(PlayerRow(), "KH QC 2D 7S 8H");
    EXPECT_EQ(Message(), kChoicePrompt);
  });
  terminal.Keys(kNoRaise).Then([&] {
    // The hole card is the one dealt first, whatever the comparison sorted.
    EXPECT_EQ(ShownCard({24, kBankRow}), "9S");
    EXPECT_EQ(Occurrences(kPlayerWins), 1u);
  });
  terminal.Keys("Q");
  Play();
  EXPECT_EQ(visit.ChipsInHand[kRed], 1100) << "the King beats the Jack";
}

TEST_F(StudPokerTest, DroppingAfterTheFourthCardAlwaysLoses) {
  // The same cards make the bank drop when the player raises by nothing instead; here the player's
  // D has to be acted on before the hands are compared.
  DealCards("9S 3D 5C JH", "KH KC 2D 7S");
  terminal.Keys("P").Keys(kStakes).Keys(kNoRaise).Keys(kNoRaise).Keys("D").Then([&] {
    EXPECT_EQ(Occurrences(kPlayerDrops), 1u);
    EXPECT_EQ(Occurrences("Congratulations"), 0u);
    EXPECT_EQ(ShownCard({24, kBankRow}), "9S");
  });
  terminal.Keys("Q");
  Play();
  EXPECT_EQ(visit.ChipsInHand[kRed], 900);
}

TEST_F(StudPokerTest, EqualFiveCardHandsGoToThePlayer) {
  // Both sides hold 2, 5, 9, J and K in different suits, so the suit must not break the tie.
  DealCards("2S 5C 9D JH KD", "2H 5D 9C JS KH");
  terminal.Keys("P").Keys(kStakes).Keys(kNoRaise).Keys(kNoRaise).Keys(kNoRaise).Keys(kNoRaise);
  terminal.Then([&] { EXPECT_EQ(Occurrences(kPlayerWins), 1u); });
  terminal.Keys("Q");
  Play();
  EXPECT_EQ(visit.ChipsInHand[kRed], 1100);
}

TEST_F(StudPokerTest, ABetterBankHandAtTheShowdownKeepsThePot) {
  // The bank's second Jack is its fifth card. After four cards neither side has a pair, so the
  // hand reaches the showdown, where the pair beats the King.
  DealCards("2S 5C 9D JH JD", "2H 5D 9C QS KH");
  terminal.Keys("P").Keys(kStakes).Keys(kNoRaise).Keys(kNoRaise).Keys(kNoRaise).Keys(kNoRaise);
  terminal.Then([&] { EXPECT_EQ(Occurrences(kBankWins), 1u); });
  terminal.Keys("Q");
  Play();
  EXPECT_EQ(visit.ChipsInHand[kRed], 900);
}

TEST_F(StudPokerTest, TheNextHandEmptiesThePlacesThePreviousOneUsed) {
  DealCards("9S 3D 5C JH", "KH QC 2D 7S");
  // Both hands are queued up front: eight cards for the first, which ends at the fourth card, then
  // four for the second.
  DealCards("8S 4D", "KC 6C");
  terminal.Keys("P").Keys(kStakes).Keys(kNoRaise).Keys(kNoRaise).Keys("D");
  terminal.Keys("P").Then([&] {
    EXPECT_EQ(BankRow(), "empty empty empty empty empty");
    EXPECT_EQ(PlayerRow(), "empty empty empty empty empty");
    // The Red stake of the previous hand must be gone before the new one is typed.
    EXPECT_EQ(Text({25, 21}, 3), "   ");
  });
  terminal.Keys(kStakes).Then([&] {
    EXPECT_EQ(BankRow(), "back 4D empty empty empty");
    EXPECT_EQ(PlayerRow(), "KC 6C empty empty empty");
  });
  terminal.Keys("DQ");
  Play();
  EXPECT_EQ(visit.gambler.PlaysToday[kStudPoker], 2);
}

}  // namespace
}  // namespace vtr::testing

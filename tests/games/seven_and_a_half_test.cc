/*
 * Plays Seven and a Half against scripted cards and keys, then checks totals, card labels,
 * messages, chips and tally. Deal() queues the draws and terminal.Keys() the input, and
 * SevenAndAHalfGame consumes both, so a test sets up its script before the call. Checks in Then()
 * run during the game, at their place in the key script; the ones after the call see the final
 * screen. A card's role depends on its position in the list, so adding a card shifts those behind
 * it.
 */
#include "games/cards/seven_and_a_half.h"

#include <gtest/gtest.h>

#include <string>

#include "games/card_game_fixture.h"

namespace vtr::testing {
namespace {

constexpr const char* kWin = "Congratulations You Win                     ";
constexpr const char* kLose = "Sorry You Loose                     ";

class SevenAndAHalfTest : public CardGameTest {
 protected:
  // The gambler's total at columns 76-78 of row 19, the SysOp's in row 22.
  std::string GamblerTotal() const { return Text({76, 19}, 3); }
  // Totals are three characters wide, padded with blanks; the byte 0xab is the half, so 7½ reads
  // as 7, 0xab, blank.
  std::string BankTotal() const { return Text({76, 22}, 3); }
  // The label of the card at place j of the bank (row 5) or the gambler (row 12).
  std::string GamblerCard(int place) const { return Text({7 * place + 18, 13}, 1); }
  // Places count from 1, so the first label stands in column 25, one column right and one row down
  // from the card's corner at 24, 5.
  std::string BankCard(int place) const { return Text({7 * place + 18, 6}, 1); }
};

// One turn of 10 Red chips: the gambler's first card, the bank's hidden card, then the cards
// in the order the keys and the bank take them.
struct TurnCase {
  const char* name;
  const char* cards;
  const char* keys;  // after the stake
  const char* gambler_total;
  const char* bank_total;
  const char* message;
  int32_t red_chips;  // after the turn, from 1000
};

void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

class SevenAndAHalfTurnTest : public SevenAndAHalfTest,
                              public ::testing::WithParamInterface<TurnCase> {};

TEST_P(SevenAndAHalfTurnTest, IsCountedAndSettled) {
  const TurnCase& c = GetParam();
  Deal(c.cards);
  terminal.Keys("P").Keys("10\r").Keys(c.keys).Keys("Q");
  EXPECT_EQ(SevenAndAHalfGame(visit), CommandResult::RedrawMenu());
  EXPECT_TRUE(random.done()) << "the bank took more or fewer cards than scripted";
  EXPECT_TRUE(terminal.script_done());
  EXPECT_EQ(GamblerTotal(), c.gambler_total);
  EXPECT_EQ(BankTotal(), c.bank_total);
  EXPECT_EQ(Occurrences(c.message), 1u);
  EXPECT_EQ(RedChips(), c.red_chips);
  // The tally starts at zero, so it has to equal the change in chips.
  EXPECT_EQ(RedTally(kSevenAndAHalf), c.red_chips - 1000);
  EXPECT_EQ(visit.gambler.PlaysToday[kSevenAndAHalf], 1);
}

// In these cases the bank draws while it is below the gambler's total and stops once it is equal
// or above, or holds five cards. A tie goes to the bank, except against a two-card 7½. A win on
// two cards returns three times the stake, 990 + 30 = 1020, and one on more cards twice, 990 + 20
// = 1010; a loss leaves 990.
INSTANTIATE_TEST_SUITE_P(
    Turns, SevenAndAHalfTurnTest,
    ::testing::Values(TurnCase{.name = "KingAndQueenMakeOnePoint",
                               .cards = "KH 5C QH",
                               .keys = "HS",
                               .gambler_total = "1  ",
                               .bank_total = "5  ",
                               .message = kLose,
                               .red_chips = 990},
                      // The bank draws to 7 and then to 7½, but a two-card 7½ beats a bank 7½.
                      TurnCase{.name = "SevenAndJackPayThreeTimes",
                               .cards = "7H 5C JH 2C KC",
                               .keys = "HS",
                               .gambler_total = "7\xab ",
                               .bank_total = "7\xab ",
                               .message = kWin,
                               .red_chips = 1020},
                      TurnCase{.name = "ThreeKingsAreOneAndAHalf",
                               .cards = "KH 2C KD KS",
                               .keys = "HHS",
                               .gambler_total = "1\xab ",
                               .bank_total = "2  ",
                               .message = kLose,
                               .red_chips = 990},
                      TurnCase{.name = "BankReachingAnEqualFiveWins",
                               .cards = "2H 3C 2D AH 2C",
                               .keys = "HHS",
                               .gambler_total = "5  ",
                               .bank_total = "5  ",
                               .message = kLose,
                               .red_chips = 990},
                      TurnCase{.name = "BankReachingFiveAndAHalfWins",
                               .cards = "2H 3C 2D AH JC 2C",
                               .keys = "HHS",
                               .gambler_total = "5  ",
                               .bank_total = "5\xab ",
                               .message = kLose,
                               .red_chips = 990},
                      TurnCase{.name = "AHiddenSevenAgainstSixDrawsNothingAndWins",
                               .cards = "6H 7C",
                               .keys = "S",
                               .gambler_total = "6  ",
                               .bank_total = "7  ",
                               .message = kLose,
                               .red_chips = 990},
                      TurnCase{.name = "FiveCardsTotallingFourWinWhateverTheBankHolds",
                               .cards = "JH 7C QH AH AD AC",
                               .keys = "HHHH",
                               .gambler_total = "4  ",
                               .bank_total = "7  ",
                               .message = kWin,
                               .red_chips = 1010},
                      TurnCase{.name = "ABankPastSevenAndAHalfLoses",
                               .cards = "6H 2C AH 7C",
                               .keys = "HS",
                               .gambler_total = "7  ",
                               .bank_total = "9  ",
                               .message = kWin,
                               .red_chips = 1020},
                      TurnCase{.name = "AWinWithThreeCardsPaysOneToOne",
                               .cards = "3H 5C 2H AH 3C",
                               .keys = "HHS",
                               .gambler_total = "6  ",
                               .bank_total = "8  ",
                               .message = kWin,
                               .red_chips = 1010},
                      TurnCase{.name = "ABankStoppedAtFiveCardsBelowTheGamblerLoses",
                               .cards = "3H 2C 2H AH AC AD AS JC",
                               .keys = "HHS",
                               .gambler_total = "6  ",
                               .bank_total = "5\xab ",
                               .message = kWin,
                               .red_chips = 1010}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SevenAndAHalfTest, ASingleJackShowsOnlyTheHalf) {
  Deal("JH 3C");
  terminal.Keys("P").Keys("10\r").Then([&] {
    // A Jack alone is worth a half, so no whole number is written: the half stands in column 77
    // with column 76 blank.
    EXPECT_EQ(Text({77, 19}, 1), "\xab");
    EXPECT_EQ(AttributeAt({77, 19}), Attribute(8, 7));
    // Column 76 keeps the blank the deal wrote.
    EXPECT_EQ(CellAt({76, 19}), (Cell{' ', Attribute(0, 7)}));
    EXPECT_EQ(GamblerCard(1), "J");
    EXPECT_TRUE(ShowsCardBack({24, 5})) << "the bank's card lies face down";
    EXPECT_EQ(BankTotal(), "   ") << "nor is its total shown";
  });
  // The bank's 3 already beats a half, so standing turns the card without a further draw.
  terminal.Keys("S").Keys("Q");
  SevenAndAHalfGame(visit);
  EXPECT_EQ(BankCard(1), "3");
}

TEST_F(SevenAndAHalfTest, NoEightNineOrTenIsEverDealt) {
  // The gambler's 8, 9 and 10 are thrown away, then the bank's 8; the bank draws a 10 and an Ace.
  Deal("8H 9H 10H 3H 8C 2C 10D AC");
  terminal.Keys("P").Keys("10\r").Keys("S").Keys("Q");
  SevenAndAHalfGame(visit);
  // All eight scripted cards are used although only three reach the table: 8, 9, 10 and then
  // another 8 and 10 are thrown away. The bank's 2 + 1 equals the gambler's 3, and the tie loses.
  EXPECT_TRUE(random.done());
  EXPECT_EQ(GamblerCard(1), "3");
  EXPECT_EQ(BankCard(1), "2");
  EXPECT_EQ(BankCard(2), "A");
  EXPECT_EQ(BankTotal(), "3  ");
  EXPECT_EQ(Occurrences(kLose), 1u) << "equal totals lose";
}

TEST_F(SevenAndAHalfTest, ACardDiscardedStaysOutOfTheDeck) {
  // The discarded 8 of Hearts is dealt again by the next attempt: it is drawn once more.
  Deal("8H 8H 3H 2C AC");
  terminal.Keys("P").Keys("10\r").Keys("S").Keys("Q");
  SevenAndAHalfGame(visit);
  // Both draws of the 8 of Hearts have to be used up before the 3 becomes the gambler's first
  // card; the bank then goes from 2 to 3 with the Ace and wins the tie.
  EXPECT_TRUE(random.done());
  EXPECT_EQ(GamblerCard(1), "3");
}

TEST_F(SevenAndAHalfTest, PassingSevenAndAHalfLosesAtOnceWithoutAMessage) {
  Deal("7H 2C 5H");
  // 7 + 5 = 12 ends the turn at once: the bank's card stays face down and only the stake of 10 is
  // gone.
  terminal.Keys("P").Keys("10\r").Keys("H").Then([&] {
    EXPECT_EQ(GamblerTotal(), "12 ");
    EXPECT_TRUE(ShowsCardBack({24, 5}));
    EXPECT_EQ(Occurrences(kLose), 0u);
    EXPECT_EQ(Occurrences(kWin), 0u);
  });
  terminal.Keys("Q");
  SevenAndAHalfGame(visit);
  EXPECT_EQ(RedChips(), 990);
}

TEST_F(SevenAndAHalfTest, ADoubleTakesOneCardAndTheBankPlays) {
  // Gambler 3 + 4 = 7 on two cards; the bank draws from 5 to 8 and loses.
  Deal("3H 5C 4H 3C");
  // No S follows the D, since the double ends the gambler's draws. The stake becomes 20 and pays
  // three times: 1000 - 20 + 60 = 1040.
  terminal.Keys("P").Keys("10\r").Keys("D").Keys("Q");
  SevenAndAHalfGame(visit);
  EXPECT_EQ(Text({16, 19}, 2), "20");
  EXPECT_EQ(AttributeAt({16, 19}), Attribute(4, 7));
  EXPECT_EQ(GamblerTotal(), "7  ");
  EXPECT_EQ(BankTotal(), "8  ");
  EXPECT_EQ(Occurrences(kWin), 1u);
  EXPECT_EQ(RedChips(), 1040) << "a two-card win pays three times the doubled stake";
}

TEST_F(SevenAndAHalfTest, ADoublePastSevenAndAHalfLosesAndTheBankDrawsNothing) {
  Deal("7H 5C 5H");
  // Unlike a hit past 7½, the lost double turns the bank's card, shows its total and writes the
  // losing message; the doubled stake of 20 is gone.
  terminal.Keys("P").Keys("10\r").Keys("D").Keys("Q");
  SevenAndAHalfGame(visit);
  EXPECT_TRUE(random.done());
  EXPECT_EQ(BankCard(1), "5") << "the bank's card is turned";
  EXPECT_EQ(BankTotal(), "5  ");
  EXPECT_EQ(Occurrences(kLose), 1u);
  EXPECT_EQ(RedChips(), 980);
}

TEST_F(SevenAndAHalfTest, ADoubleThatWouldPassTheLargestStakeIsRefused) {
  visit.ChipsInHand = {100000, 0, 0};
  Deal("3H 5C 3C");
  // The 60000 chips left would cover a second 40000, so it is the size of the doubled stake,
  // 80000, that is refused.
  terminal.Keys("P").Keys("40000\r").Keys("D").Then([&] {
    EXPECT_EQ(Occurrences("Sorry Not Enough Chips               "), 1u);
    EXPECT_EQ(RedChips(), 60000);
  });
  // The bank draws from 5 to 8 against the standing 3.
  terminal.Keys("S").Keys("Q");
  SevenAndAHalfGame(visit);
  // The stake still reads 40000 and is lost once; no part of the refused double was taken.
  EXPECT_EQ(Text({16, 19}, 5), "40000");
  EXPECT_EQ(Occurrences(kWin), 0u);
  EXPECT_EQ(RedChips(), 60000);
}

TEST_F(SevenAndAHalfTest, TheNextTurnClearsTheCardsTotalsAndStakes) {
  // Two calls queue the cards of two turns: the first leaves two cards for the gambler and three
  // for the bank, so the second has places to clear.
  Deal("7H 5C JH 2C KC");
  Deal("AH 2C");
  terminal.Keys("P").Keys("100\r").Keys("HS");
  terminal.Keys("P").Then([&] {
    EXPECT_EQ(Text({16, 19}, 3), "   ") << "the last stake is erased";
  });
  terminal.Keys("5\r").Then([&] {
    EXPECT_EQ(GamblerCard(1), "A");
    EXPECT_EQ(GamblerCard(2), " ") << "an empty place";
    // 0xda is the upper left corner of a single-line box in code page 437; column 31 is where the
    // card at place 2 begins, 7 * 2 + 17.
    EXPECT_EQ(CellAt({31, 12}).character, 0xda);
    EXPECT_EQ(AttributeAt({31, 12}), Attribute(1, 7));
    EXPECT_TRUE(ShowsCardBack({24, 5}));
    EXPECT_EQ(BankCard(3), " ");
    EXPECT_EQ(GamblerTotal(), "1  ");
    EXPECT_EQ(BankTotal(), "   ");
  });
  terminal.Keys("S").Keys("Q");
  SevenAndAHalfGame(visit);
  EXPECT_EQ(visit.gambler.PlaysToday[kSevenAndAHalf], 2);
}

}  // namespace
}  // namespace vtr::testing

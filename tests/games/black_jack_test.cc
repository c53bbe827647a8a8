/*
 * Plays whole turns of Black Jack from a script and checks the screen, the chips and the day's
 * tally. Deal queues the cards in the order they will be drawn, terminal.Keys queues the gambler's
 * keys, and Then places checks between keys, so that they run in the middle of a turn. All of this
 * has to be queued before BlackJackGame(visit), which plays the script through in one call; the
 * checks after it see the final state. Scripts end with Q, which leaves the game. Chips in hand
 * start at 1000 Red unless a test sets visit.ChipsInHand.
 */
#include "games/cards/black_jack.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "games/card_game_fixture.h"

namespace vtr::testing {
namespace {

using std::chrono::milliseconds;

// These are matched letter for letter against what the game prints, so a change of wording or
// spelling on either side has to be made on both.
constexpr const char* kWins3To1 = "Wins And Gets 3 To 1";
constexpr const char* kWins1To1 = "Wins And Gets 1 To 1";
constexpr const char* kLooses = "Looses";

class BlackJackTest : public CardGameTest {
 protected:
  // The bank's total at column 65 of row 3 and hand h's total at column 7h + 4 of row 10.
  std::string BankTotal() const { return Text({65, 3}, 3); }
  // Hand 1 is at column 11, hand 2 at 18 and hand 4 at 32. The field is three wide, so a total of
  // 21 reads "21 " with a trailing blank.
  std::string HandTotal(int hand) const { return Text({7 * hand + 4, 10}, 3); }
  // Counts in everything printed since the game began, so a message from an earlier turn is
  // counted as well.
  int Messages(const std::string& text) { return static_cast<int>(Occurrences(text)); }
};

// One hand of 10 Red chips: the cards are dealt hand, bank (face down), hand, bank; then the
// keys of the hand; then the bank's own cards.
struct HandCase {
  const char* name;
  const char* cards;
  // These go between the stake and the final Q, so they must finish the hand: with S, or with a
  // double or a bust.
  const char* keys;  // after the stake
  const char* hand_total;
  const char* bank_total;
  const char* result;
  int32_t red_chips;  // after the turn, from 1000
};

// GoogleTest finds this overload by the parameter's type and prints the case name in place of the
// bytes of the struct.
void PrintTo(const HandCase& c, std::ostream* out) { *out << c.name; }

class BlackJackHandTest : public BlackJackTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(BlackJackHandTest, IsTotalledAndSettled) {
  const HandCase& c = GetParam();
  Deal(c.cards);
  // H1 deals one hand, 10 and Enter stake Red chips, and Q leaves after the settlement.
  terminal.Keys("H1").Keys("10\r").Keys(c.keys).Keys("Q");
  EXPECT_EQ(BlackJackGame(visit), CommandResult::RedrawMenu());
  // Cards left over would mean that the bank stopped too early, so this check is what pins down
  // the drawing rules in the cases below.
  EXPECT_TRUE(random.done()) << "the bank drew more or fewer cards than scripted";
  EXPECT_TRUE(terminal.script_done());
  EXPECT_EQ(HandTotal(1), c.hand_total);
  EXPECT_EQ(BankTotal(), c.bank_total);
  EXPECT_EQ(Messages(std::string("Hand Number 1 ") + c.result), 1);
  EXPECT_EQ(RedChips(), c.red_chips);
  // The tally holds the net result of the turn, stake included: 1030 chips at the end give +30,
  // and 990 give -10.
  EXPECT_EQ(RedTally(kBlackJack), c.red_chips - 1000);
  EXPECT_EQ(visit.gambler.PlaysToday[kBlackJack], 1);
}

// Cards alternate hand, bank, hand, bank. "AH AS KH KS" gives both sides 21, yet the hand wins:
// 1000 - 10 + 40 = 1030. In "AH 9S 6H 8S KH" the ace drops from 11 to 1, so 1 + 6 + 10 = 17 meets
// the bank's 17 and loses. "10H 10S 9H 6S 2D" makes the bank draw on 16 and stop at 18. With 2, 3,
// 2, 4 and 5 the bank has five cards and stops at 16, below its usual 17.
INSTANTIATE_TEST_SUITE_P(
    Hands, BlackJackHandTest,
    ::testing::Values(HandCase{.name = "AceKingPaysFourTimesEvenAgainstABank21",
                               .cards = "AH AS KH KS",
                               .keys = "S",
                               .hand_total = "21 ",
                               .bank_total = "21 ",
                               .result = kWins3To1,
                               .red_chips = 1030},
                      HandCase{.name = "AceAceIsTwelve",
                               .cards = "AH 5C AD 10C 2C",
                               .keys = "S",
                               .hand_total = "12 ",
                               .bank_total = "17 ",
                               .result = kLooses,
                               .red_chips = 990},
                      HandCase{.name = "AceSixKingIsSeventeenAndEqualTotalsLose",
                               .cards = "AH 9S 6H 8S KH",
                               .keys = "HS",
                               .hand_total = "17 ",
                               .bank_total = "17 ",
                               .result = kLooses,
                               .red_chips = 990},
                      HandCase{.name = "BankDrawsOnSixteen",
                               .cards = "10H 10S 9H 6S 2D",
                               .keys = "S",
                               .hand_total = "19 ",
                               .bank_total = "18 ",
                               .result = kWins1To1,
                               .red_chips = 1010},
                      HandCase{.name = "BankStandsOnAceSix",
                               .cards = "10H AS 8H 6S",
                               .keys = "S",
                               .hand_total = "18 ",
                               .bank_total = "17 ",
                               .result = kWins1To1,
                               .red_chips = 1010},
                      HandCase{.name = "BankBustsAndTheHandWins",
                               .cards = "10H 10S 2H 6S KD",
                               .keys = "S",
                               .hand_total = "12 ",
                               .bank_total = "26 ",
                               .result = kWins1To1,
                               .red_chips = 1010},
                      HandCase{.name = "FiveCardsTotallingTwentyBeatABank21",
                               .cards = "2H KS 3H AS 4H 5H 6H",
                               .keys = "HHH",
                               .hand_total = "20 ",
                               .bank_total = "21 ",
                               .result = kWins1To1,
                               .red_chips = 1010},
                      HandCase{.name = "ABankOfFiveCardsStandsAtSixteen",
                               .cards = "10H 2S 9H 3S 2C 4C 5C",
                               .keys = "S",
                               .hand_total = "19 ",
                               .bank_total = "16 ",
                               .result = kWins1To1,
                               .red_chips = 1010}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlackJackTest, WhileTheGamblerPlaysTheBankShowsItsFaceUpCardOnly) {
  Deal("10H AS 8H 6S");
  terminal.Keys("H1").Keys("10\r").Then([&] {
    // The bank's first card lies at column 46 and its second at 53. Only the second is face up, so
    // the total shows 6 and not the 17 that both cards make.
    EXPECT_TRUE(ShowsCardBack({46, 5}));
    EXPECT_EQ(Text({54, 6}, 1), "6");
    EXPECT_EQ(BankTotal(), "6  ");
    EXPECT_EQ(HandTotal(1), "18 ");
    EXPECT_EQ(MessageLine(), "[H] - Hit  [S] - Stand  [D] - Double");
    // The pointer between the two columns of hands aims left while hand 1 is played.
    EXPECT_EQ(Text({40, 14}, 3), "<=-");
  });
  terminal.Keys("SQ");
  BlackJackGame(visit);
  // The hole card is turned at the settlement.
  EXPECT_EQ(Text({47, 6}, 1), "A");
  EXPECT_EQ(AttributeAt({47, 6}), Attribute(0, 7));
}

TEST_F(BlackJackTest, AllHandsBustTheHoleCardIsTurnedButTheBankDrawsNothing) {
  // Two hands: hand 1, hand 2, the bank's hole card, hand 1, hand 2, the bank's face-up card,
  // then one hit on each hand. No card is scripted for the bank.
  Deal("10H 10D 6C 9H 9D 5C KD KC");
  terminal.Keys("H2").Keys("10\r").Keys("10\r").Keys("HH").Keys("Q");
  BlackJackGame(visit);
  EXPECT_TRUE(random.done());
  EXPECT_EQ(HandTotal(1), "29 ");
  // Each hand has 10 + 9 and takes a ten, which makes 29. The bank holds 6 + 5 = 11, a total on
  // which it would have to draw if any hand were still in play.
  EXPECT_EQ(HandTotal(2), "29 ");
  EXPECT_EQ(Text({47, 6}, 1), "6");
  EXPECT_EQ(BankTotal(), "11 ");
  EXPECT_EQ(Messages("Hand Number 1 Looses"), 1);
  EXPECT_EQ(Messages("Hand Number 2 Looses"), 1);
  // Two stakes of 10 are lost.
  EXPECT_EQ(RedChips(), 980);
}

TEST_F(BlackJackTest, TwentyOneAfterAHitIsNotFinished) {
  Deal("10H 10S 5H 7S 6H");
  terminal.Keys("H1").Keys("10\r").Keys("H").Then([&] {
    // 10 + 5 + 6 = 21, but the game goes on waiting for a key, so the script needs an S before the
    // bank shows its hole card.
    EXPECT_EQ(HandTotal(1), "21 ");
    EXPECT_TRUE(ShowsCardBack({46, 5})) << "the gambler's turn is not over";
  });
  terminal.Keys("SQ");
  BlackJackGame(visit);
  EXPECT_EQ(Messages("Hand Number 1 Wins And Gets 1 To 1"), 1);
  EXPECT_EQ(RedChips(), 1010);
}

TEST_F(BlackJackTest, DoubleOnThreeCardsDealsOneCardAndMovesOn) {
  // Hand 1 takes a card, doubles on its three and gets one more; hand 2 stands.
  Deal("2H 10C 9S 3H 9C 8S 4H 5H");
  terminal.Keys("H2").Keys("10\r").Keys("10\r").Keys("HD").Then([&] {
    EXPECT_EQ(Text({11, 6}, 2), "20");
    EXPECT_EQ(AttributeAt({11, 6}), Attribute(4, 7));
    // 2 + 3, then 4 from the hit and 5 from the double. The double ends the hand without another
    // key, and the pointer turns to hand 2.
    EXPECT_EQ(HandTotal(1), "14 ");
    EXPECT_EQ(Text({24, 13}, 1), "5") << "the fourth card of hand 1";
    EXPECT_EQ(Text({40, 14}, 3), "-=>");
    // Two stakes of 10 and the extra 10 of the double have been taken: 1000 - 30 = 970.
    EXPECT_EQ(RedChips(), 970);
  });
  terminal.Keys("SQ");
  BlackJackGame(visit);
  EXPECT_TRUE(random.done());
  // The bank stands on 17: hand 1 (14) loses its doubled stake, hand 2 (19) wins 1 to 1.
  EXPECT_EQ(Messages("Hand Number 1 Looses"), 1);
  EXPECT_EQ(Messages("Hand Number 2 Wins And Gets 1 To 1"), 1);
  // Hand 2 gets its stake and the same again, 970 + 20 = 990. Hand 1 gets nothing back.
  EXPECT_EQ(RedChips(), 990);
  EXPECT_EQ(RedTally(kBlackJack), -10);
}

TEST_F(BlackJackTest, ADoubledStakeIsPaidDoubled) {
  Deal("5H 10C 6H 8S 10H");
  terminal.Keys("H1").Keys("100\r").Keys("D").Keys("Q");
  BlackJackGame(visit);
  // 5 + 6 and the ten from the double make 21 against the bank's 18. Three cards making 21 pay 1
  // to 1, not 3 to 1.
  EXPECT_EQ(HandTotal(1), "21 ");
  EXPECT_EQ(Messages("Hand Number 1 Wins And Gets 1 To 1"), 1);
  // 1000 - 100 - 100 leaves 800, and the doubled stake of 200 comes back twice: 800 + 400 = 1200.
  EXPECT_EQ(RedChips(), 1200);
}

TEST_F(BlackJackTest, ADoubleWithoutTheChipsIsRefusedAndTheHandGoesOn) {
  // After the stake of 100 only 50 are left, too few for a second 100.
  visit.ChipsInHand = {150, 0, 0};
  Deal("5H 10C 6H 8S");
  terminal.Keys("H1").Keys("100\r").Keys("D").Then([&] {
    EXPECT_EQ(Occurrences("Sorry Not Enough Chips               "), 1u);
    // The clock is simulated, so the total can be exact: 200 ms for each of the four dealt cards
    // and 1500 ms for the message, 2300 ms together.
    EXPECT_EQ(clock.slept(), milliseconds(1500 + 4 * 200)) << "read for 1.5 s after the deal";
    EXPECT_EQ(RedChips(), 50);
  });
  terminal.Keys("S").Keys("Q");
  BlackJackGame(visit);
  EXPECT_EQ(Text({11, 6}, 3), "100");
  // The hand is still 5 + 6, so the refused double dealt no card. It then loses to 18, and only
  // the single stake of 100 is gone.
  EXPECT_EQ(HandTotal(1), "11 ");
  EXPECT_EQ(RedChips(), 50);
  EXPECT_EQ(RedTally(kBlackJack), -100);
  EXPECT_EQ(Occurrences("Double      \x1b[40m"), 2u) << "the prompt is shown again";
}

TEST_F(BlackJackTest, ADoubleThatWouldPassTheLargestStakeIsRefused) {
  // The chips would cover the extra stake, but 80000 does not fit a stake.
  visit.ChipsInHand = {100000, 0, 0};
  Deal("5H 10C 6H 8S");
  // 100000 - 40000 leaves 60000, enough for another 40000, so the refusal can only come from the
  // limit on the stake.
  terminal.Keys("H1").Keys("40000\r").Keys("D").Then(
      [&] { EXPECT_EQ(Occurrences("Sorry Not Enough Chips               "), 1u); });
  terminal.Keys("S").Keys("Q");
  BlackJackGame(visit);
  EXPECT_EQ(Text({11, 6}, 5), "40000");
  EXPECT_EQ(RedChips(), 60000);
  EXPECT_EQ(RedTally(kBlackJack), -40000);
}

TEST_F(BlackJackTest, WithTwoHandsStandingOnHandTwoEndsTheTurnAndThePointerNeverReachesRow20) {
  Deal("10H 10D 9C 8H 9D 8C");
  terminal.Keys("H2").Keys("10\r").Keys("10\r").Keys("S").Then([&] {
    EXPECT_EQ(Text({40, 14}, 3), "-=>");
    EXPECT_TRUE(ShowsCardBack({46, 5}));
  });
  terminal.Keys("S").Keys("Q");
  BlackJackGame(visit);
  EXPECT_EQ(Text({40, 20}, 3), "   ");
  // The pointer aims left for hand 1 and would do so again for hand 3. Finding it once in the
  // whole output shows that it never went there, even for a moment.
  EXPECT_EQ(Occurrences("<=-"), 1u);
  EXPECT_EQ(Messages("Hand Number 1 Wins And Gets 1 To 1"), 1);
  EXPECT_EQ(Messages("Hand Number 2 Wins And Gets 1 To 1"), 1);
  EXPECT_EQ(Messages("Hand Number 3"), 0);
}

TEST_F(BlackJackTest, FourHandsPointerWalksDownAndAcross) {
  // With no chips in hand the game asks for no stakes, so the script goes straight from H4 to the
  // keys of hand 1.
  visit.ChipsInHand = {0, 0, 0};
  Deal("10H 10D 10C 10S 7C 9H 9D 9S 8H KC");
  terminal.Keys("H4").Keys("S").Then([&] { EXPECT_EQ(Text({40, 14}, 3), "-=>"); });
  terminal.Keys("S").Then([&] {
    // Going from hand 2 to hand 3, the pointer is erased in row 14 and drawn in row 20, aiming
    // left again.
    EXPECT_EQ(Text({40, 14}, 3), "   ");
    EXPECT_EQ(Text({40, 20}, 3), "<=-");
  });
  terminal.Keys("S").Then([&] { EXPECT_EQ(Text({40, 20}, 3), "-=>"); });
  terminal.Keys("S").Keys("Q");
  BlackJackGame(visit);
  // The hands stand on 19, 19, 19 and 18 against the bank's 7 + 10 = 17, so all four win, though
  // without a stake there is nothing to pay.
  for (int hand = 1; hand <= 4; ++hand) {
    EXPECT_EQ(Messages("Hand Number " + std::to_string(hand) + " Wins And Gets 1 To 1"), 1);
  }
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{0, 0, 0}));
}

// The card places of hands 1-4 are (2, 12), (46, 12), (2, 18), (46, 18); a frame's corner marks
// show at the fifth place, which no card covers in these tests.
class BlackJackFramesTest : public BlackJackTest {
 protected:
  // Odd hands are in the left column and hands 1 and 2 in the upper row. Card places are 7 columns
  // apart, so the fifth begins 4 * 7 = 28 to the right. For hand 1 the corners are at (30, 12) and
  // (36, 16).
  bool FrameOfHand(int hand) const {
    const int column = hand % 2 == 1 ? 2 : 46;
    const int row = hand <= 2 ? 12 : 18;
    return screen().At({column + 28, row}).character == 0xda &&
           screen().At({column + 34, row + 4}).character == 0xd9;
  }
  // Looks at the first and last rows of the hand's area over all five places, 5 * 7 = 35 columns.
  // The three rows between them are not examined.
  bool BlankRowsOfHand(int hand) const {
    const int column = hand % 2 == 1 ? 2 : 46;
    const int row = hand <= 2 ? 12 : 18;
    return Text({column, row}, 35) == std::string(35, ' ') &&
           Text({column, row + 4}, 35) == std::string(35, ' ');
  }
};

TEST_F(BlackJackFramesTest, FourHandsAfterTwoDrawTheNewFrames) {
  visit.ChipsInHand = {0, 0, 0};
  // Turn 1: two hands stand on 20 and 19 against a bank 17; turn 2: four hands.
  Deal("10H 10D 10C KH 9D 7C");
  Deal("2H 2D 2C 2S 10S 3H 3D 3C 3S 7S");
  // The check runs once the second hand has stood and the first turn is over, before H4 starts the
  // next one.
  terminal.Keys("H2SS").Then([&] {
    EXPECT_TRUE(FrameOfHand(1));
    EXPECT_TRUE(FrameOfHand(2));
    EXPECT_FALSE(FrameOfHand(3));
    EXPECT_FALSE(FrameOfHand(4));
  });
  terminal.Keys("H4").Then([&] {
    for (int hand = 1; hand <= 4; ++hand) EXPECT_TRUE(FrameOfHand(hand)) << hand;
    // The last turn's cards are gone: hand 2 holds two new cards, hand 1 too.
    EXPECT_EQ(Text({47, 13}, 1), "2");
    EXPECT_EQ(Text({54, 13}, 1), "3");
    EXPECT_EQ(Text({3, 19}, 1), "2");
  });
  terminal.Keys("HSSSS").Keys("Q");
  // Hand 1 takes a 10 (15); the bank stands on 17 and beats every hand.
  Deal("10D");
  BlackJackGame(visit);
  // Plays are counted by the turn: two turns with six hands between them count as 2.
  EXPECT_EQ(visit.gambler.PlaysToday[kBlackJack], 2);
}

TEST_F(BlackJackFramesTest, OneHandAfterThreeErasesTheFramesOfHandsTwoAndThree) {
  visit.ChipsInHand = {0, 0, 0};
  Deal("10H 10D 10C 10S 9H 9D 9C 7S");
  Deal("2H 10S 3H 7S");
  terminal.Keys("H3SSS").Then([&] {
    EXPECT_EQ(Text({40, 20}, 3), "<=-");
    for (int hand = 1; hand <= 3; ++hand) EXPECT_TRUE(FrameOfHand(hand)) << hand;
  });
  // Going from three hands to one must clear what the new turn does not draw over: the frames of
  // hands 2 and 3, the pointer in row 20 and hand 2's total at column 7 * 2 + 4 = 18.
  terminal.Keys("H1").Then([&] {
    EXPECT_TRUE(FrameOfHand(1));
    EXPECT_TRUE(BlankRowsOfHand(2));
    EXPECT_TRUE(BlankRowsOfHand(3));
    EXPECT_EQ(Text({40, 20}, 3), "   ") << "the pointer of the last turn is gone";
    EXPECT_EQ(Text({18, 10}, 3), "   ") << "so is hand 2's total";
    EXPECT_EQ(Text({3, 13}, 1), "2");
  });
  terminal.Keys("S").Keys("Q");
  BlackJackGame(visit);
}

}  // namespace
}  // namespace vtr::testing

/*
 * Plays Hi Lo turns with scripted cards and keys and follows the chips, the face-up cards and the
 * prompts. A turn deals three spares and then row 1; each guess compares the next card with the
 * one before it, and a finished row is paid before its last card moves up to start the next row.
 * Cards for later rows are drawn only when those rows are reached, so a script must hold exactly
 * the rows its guesses get to. The position helpers turn a row and place into screen cells for the
 * checks.
 */
#include "games/cards/hi_lo.h"

#include <gtest/gtest.h>

#include <string>

#include "games/card_game_fixture.h"

namespace vtr::testing {
namespace {

constexpr const char* kLost = "Sorry But You Loose                          ";
// The blanks close the list of spares in the prompt. Without them "Please Choose Card : 1" would
// also match "1, 2, 3".
const std::string kBlanks29(29, ' ');

class HiLoTest : public CardGameTest {
 protected:
  // Place j of card row r lies at column 7r + 7j + 26, row 24 - 7r; its rank label one cell in.
  static int Column(int row, int place) { return 7 * row + 7 * place + 26; }
  // Rows are numbered from the bottom of the screen: row 1 lies at 17, row 2 at 10 and row 3 at 3.
  // Each row up also starts 7 columns further right, at 40, 47 and 54.
  static int Row(int row) { return 24 - 7 * row; }
  std::string Label(int row, int place) const {
    return Text({Column(row, place) + 1, Row(row) + 1}, 1);
  }
  bool FaceDown(int row, int place) const { return ShowsCardBack({Column(row, place), Row(row)}); }
  // Spares 1, 2 and 3 start at columns 5, 12 and 19, level with row 1.
  bool SpareFaceDown(int spare) const { return ShowsCardBack({7 * spare - 2, 17}); }
};

// The first guess of row 1 against its face-up first card; a right guess is followed by one
// that cannot be right (place 3 has the rank of place 2), so every turn ends in row 1.
struct GuessCase {
  const char* name;
  const char* row_one;  // five cards
  char key;
  // Whether key is the right guess for place 2; it decides if the script needs a second guess to
  // end the turn.
  bool right;
};

void PrintTo(const GuessCase& c, std::ostream* out) { *out << c.name; }

class HiLoGuessTest : public HiLoTest, public ::testing::WithParamInterface<GuessCase> {};

// A right first guess turns up place 2 and the turn goes on to place 3, whose equal rank makes the
// added "H" lose. Place 3 being face up is thus the sign that the first guess was right.
TEST_P(HiLoGuessTest, ComparesWithTheCardBefore) {
  const GuessCase& c = GetParam();
  Deal("2S 3S 4S");
  Deal(c.row_one);
  terminal.Keys("P").Keys("10\r").Keys(std::string(1, c.key));
  if (c.right) terminal.Keys("H");
  terminal.Keys("Q");
  EXPECT_EQ(HiLoGame(visit), CommandResult::RedrawMenu());
  EXPECT_TRUE(terminal.script_done());
  EXPECT_EQ(Occurrences(kLost), 1u);
  EXPECT_FALSE(FaceDown(1, 2));
  EXPECT_EQ(FaceDown(1, 3), !c.right) << "a wrong guess ends the turn";
  EXPECT_TRUE(FaceDown(1, 4));
  // Single right guesses earn nothing: a row pays only when it is complete, so both kinds of case
  // end at 990.
  EXPECT_EQ(RedChips(), 990);
}

// The ace is the lowest rank and the king the highest, and equal ranks lose whichever way the
// guess goes. Entries with right set need the same rank at places 2 and 3, like 5C 5D.
INSTANTIATE_TEST_SUITE_P(
    Guesses, HiLoGuessTest,
    ::testing::Values(
        GuessCase{.name = "HigherThanAKingLoses",
                  .row_one = "KH 5C 5D 6C 7C",
                  .key = 'H',
                  .right = false},
        GuessCase{
            .name = "LowerThanAKingWins", .row_one = "KH 5C 5D 6C 7C", .key = 'L', .right = true},
        GuessCase{.name = "AKingAfterAKingLosesLower",
                  .row_one = "KH KC 2D 6C 7C",
                  .key = 'L',
                  .right = false},
        GuessCase{.name = "AKingAfterAKingLosesHigher",
                  .row_one = "KH KC 2D 6C 7C",
                  .key = 'H',
                  .right = false},
        GuessCase{.name = "EqualRanksLoseHigher",
                  .row_one = "7H 7C 2D 6C 8C",
                  .key = 'H',
                  .right = false},
        GuessCase{
            .name = "EqualRanksLoseLower", .row_one = "7H 7C 2D 6C 8C", .key = 'L', .right = false},
        GuessCase{
            .name = "HigherThanAnAceWins", .row_one = "AH 2C 2D 6C 8C", .key = 'H', .right = true}),
    [](const auto& info) { return std::string(info.param.name); });

// Row 1 climbs A 3 5 7 9, row 2 goes 9 J 2 8 and row 3 goes 8 K 3. With a stake of 10 the chips
// run 990, 1010, 1030 and 1060, as the rows pay 20, 20 and 30. Rows 2 and 3 need one card fewer
// than their places, because the first comes from the row below.
TEST_F(HiLoTest, AWholePyramidPaysTwiceTwiceAndThreeTimes) {
  Deal("2S 3S 4S");
  Deal("AH 3C 5C 7C 9C");
  Deal("JC 2D 8D");
  Deal("KD 3H");
  terminal.Keys("P").Keys("10\r").Keys("HHHH").Then([&] {
    EXPECT_EQ(RedChips(), 1010) << "row 1 paid 2 x 10";
    EXPECT_EQ(Text({Column(1, 5), 17}, 7), "\xda     \xbf") << "its last card moved up";
    EXPECT_EQ(Label(2, 1), "9");
  });
  terminal.Keys("HLH").Then([&] {
    EXPECT_EQ(RedChips(), 1030);
    EXPECT_EQ(Label(3, 1), "8");
  });
  terminal.Keys("HL").Keys("Q");
  HiLoGame(visit);
  EXPECT_TRUE(random.done());
  EXPECT_EQ(RedChips(), 1060);
  EXPECT_EQ(RedTally(kHiLo), 60);
  EXPECT_EQ(Label(3, 3), "3");
  EXPECT_EQ(Occurrences(kLost), 0u);
  // The guess prompt is written for the first guess and again after each paid row only.
  EXPECT_EQ(Occurrences("Change Card"), 3u);
}

TEST_F(HiLoTest, SparesReplaceTheReferenceCardOnceEachAndThenCIsIgnored) {
  // Spares 2 of Spades, Queen of Spades, King of Diamonds; row 1 starts with a 7.
  Deal("2S QS KD");
  Deal("7H 5C 5D 6C 8C");
  terminal.Keys("P").Keys("10\r").Keys("C").Then(
      [&] { EXPECT_EQ(Occurrences("Please Choose Card : 1, 2, 3" + kBlanks29), 1u); });
  terminal.Keys("2").Then([&] {
    EXPECT_EQ(Label(1, 1), "Q") << "changing the first card before any guess replaces it";
    EXPECT_EQ(Text({12, 17}, 7), "\xda     \xbf") << "the spare's place is empty";
    EXPECT_TRUE(SpareFaceDown(1));
    EXPECT_TRUE(SpareFaceDown(3));
  });
  terminal.Keys("C").Then(
      [&] { EXPECT_EQ(Occurrences("Please Choose Card : 1, 3" + kBlanks29), 1u); });
  // Spare 2 is already used, so its key does nothing and the prompt waits for 3.
  terminal.Keys("2").Keys("3").Then([&] { EXPECT_EQ(Label(1, 1), "K"); });
  terminal.Keys("C").Then(
      [&] { EXPECT_EQ(Occurrences("Please Choose Card : 1" + kBlanks29), 1u); });
  terminal.Keys("1").Then([&] {
    EXPECT_EQ(Label(1, 1), "2");
    EXPECT_EQ(Text({18, 24}, 36), "[H] - Higher  [L] - Lower           ");
  });
  // C is ignored now; 2 then 5: right; 5 then 5: wrong.
  terminal.Keys("CH").Then([&] { EXPECT_EQ(Label(1, 2), "5"); });
  // Place 3 holds another 5, so this guess loses and ends the turn.
  terminal.Keys("L").Keys("Q");
  HiLoGame(visit);
  EXPECT_EQ(Occurrences("Please Choose Card"), 3u);
  EXPECT_EQ(Occurrences(kLost), 1u);
  EXPECT_TRUE(terminal.script_done());
}

// The second payout is never reached: 9 to J is not lower. The 10 won in row 1 stays, and the
// second turn then loses its own stake of 10, from 1010 to 1000.
TEST_F(HiLoTest, LosingInRowTwoKeepsRowOnesPayoutAndTheNextTurnTurnsTheCardsBack) {
  Deal("2S 3S 4S");
  Deal("AH 3C 5C 7C 9C");
  Deal("JC 2D 8D");
  terminal.Keys("P").Keys("10\r").Keys("HHHH").Keys("L").Then([&] {
    EXPECT_EQ(RedChips(), 1010);
    EXPECT_EQ(RedTally(kHiLo), 10);
    EXPECT_EQ(Occurrences(kLost), 1u);
    EXPECT_FALSE(FaceDown(2, 2));
    EXPECT_TRUE(FaceDown(2, 3));
    EXPECT_TRUE(FaceDown(3, 1));
  });
  // The second turn: the stake of the first is erased and the cards it showed are turned down.
  terminal.Keys("P").Then([&] {
    // These cells held the "10" staked in the first turn.
    EXPECT_EQ(Text({7, 6}, 2), "  ");
    for (int place = 1; place <= 5; ++place) EXPECT_TRUE(FaceDown(1, place)) << place;
    for (int place = 1; place <= 4; ++place) EXPECT_TRUE(FaceDown(2, place)) << place;
    for (int place = 1; place <= 3; ++place) EXPECT_TRUE(FaceDown(3, place)) << place;
  });
  // Queued after the first turn's cards and drawn only once the second stake is in; the game
  // itself has not started yet at this point.
  Deal("2C 3C 4C");
  Deal("KH 5H 6H 7H 8H");
  terminal.Keys("10\r").Keys("H").Keys("Q");
  HiLoGame(visit);
  EXPECT_EQ(visit.gambler.PlaysToday[kHiLo], 2);
  EXPECT_EQ(RedChips(), 1000);
}

// Spare 3, a king, replaces the 7, so "H" loses at once and the second turn begins with one spare
// used. Its place must show a card back again before the new deal.
TEST_F(HiLoTest, UsedSparesAreTurnedDownAgainOnTheNextTurn) {
  Deal("2S QS KD");
  Deal("7H 5C 5D 6C 8C");
  terminal.Keys("P").Keys("10\r").Keys("C3").Keys("H");
  terminal.Keys("P").Then([&] {
    EXPECT_TRUE(SpareFaceDown(3));
    EXPECT_TRUE(FaceDown(1, 1));
  });
  Deal("2C 3C 4C");
  Deal("KH 5H 6H 7H 8H");
  terminal.Keys("10\r").Keys("H").Keys("Q");
  HiLoGame(visit);
}

}  // namespace
}  // namespace vtr::testing

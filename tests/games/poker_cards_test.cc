/*
 * Checks how Poker sorts, shows, exchanges and clears a row of cards, and how a new hand opens
 * with its stakes. Each test sets up the table and a PokerState, calls one step of the game, then
 * reads the result back from the state and from the screen. Replacement cards and typed stakes
 * come from scripts, so the outcome is fixed. Places in a row and entries of DrawSelection count
 * from 1, and slot 1 of BetTable holds the stake and then the pot.
 */
#include "games/poker/poker_cards.h"

#include <gtest/gtest.h>

#include <chrono>

#include "games/poker/poker_pot.h"
#include "games/poker_table_fixture.h"
#include "games/poker_test_cards.h"
#include "screen/screen_text.h"
#include "support/printers.h"
#include "table/card_drawing.h"

namespace vtr::testing {
namespace {

using std::chrono::milliseconds;

// The player's row of cards as Poker places it: card i at column 17 + 7 x i of row 11.
constexpr int kColumn = 17;
constexpr int kRow = 11;

// ShowHand and Choose use the same column and row; a card can only be turned over where it was
// drawn, so the two must stay in step.
class PokerCardsTest : public PokerTableTest {
 protected:
  // The hand shown face up, as after the deal.
  void ShowHand(const char* cards) {
    poker.PlayerHand = ParseHand(cards);
    // Sorting also draws the hand, as long as DealFaceDown is false.
    SortHand(table, poker.PlayerHand, {kColumn, kRow});
  }
  void Choose(char key) {
    // ChooseAndDraw takes the key from CommandKey, so no terminal input has to be scripted.
    poker.CommandKey = key;
    ChooseAndDraw(table, poker, {kColumn, kRow});
  }

  PokerState poker;
};

TEST_F(PokerCardsTest, ASortedHandIsShownUnlessTheTableDealsFaceDown) {
  poker.PlayerHand = ParseHand("KS 2H 9D 2C AH");
  table.DealFaceDown = true;
  SortHand(table, poker.PlayerHand, {kColumn, kRow});
  // The hand is sorted even though nothing is drawn. The ace comes first, as the lowest card, and
  // of the two twos Clubs comes before Hearts.
  EXPECT_EQ(HandText(poker.PlayerHand), "AH 2C 2H 9D KS");
  EXPECT_EQ(ShownRow({kColumn, kRow}), "none none none none none");
  table.DealFaceDown = false;
  SortHand(table, poker.PlayerHand, {kColumn, kRow});
  EXPECT_EQ(ShownRow({kColumn, kRow}), "AH 2C 2H 9D KS");
}

TEST_F(PokerCardsTest, ADigitTurnsItsCardFaceDownAndBackUp) {
  ShowHand("3H 5D 8C JS KH");
  Choose('2');
  EXPECT_TRUE(poker.DrawSelection[2]);
  EXPECT_EQ(ShownRow({kColumn, kRow}), "3H back 8C JS KH");
  EXPECT_EQ(console.cursor(), (Position{1, 2}));
  Choose('2');
  EXPECT_FALSE(poker.DrawSelection[2]);
  EXPECT_EQ(ShownRow({kColumn, kRow}), "3H 5D 8C JS KH");
  // A key that is neither a digit nor a command leaves the row as it was.
  Choose('X');
  EXPECT_EQ(ShownRow({kColumn, kRow}), "3H 5D 8C JS KH");
}

TEST_F(PokerCardsTest, StayTurnsEveryChosenCardFaceUpAgain) {
  ShowHand("3H 5D 8C JS KH");
  Choose('1');
  Choose('5');
  Choose('S');
  EXPECT_EQ(ShownRow({kColumn, kRow}), "3H 5D 8C JS KH");
  for (int position = 1; position <= 5; ++position) EXPECT_FALSE(poker.DrawSelection[position]);
  EXPECT_TRUE(random.done());
}

TEST_F(PokerCardsTest, DrawReplacesTheChosenCardsAndShowsTheNewSortedHand) {
  // Places 1 and 4 hold 3H and JS. They are replaced by QD and 2S, and sorting then moves 2S to
  // the front and QD to fourth place.
  ShowHand("3H 5D 8C JS KH");
  Choose('1');
  Choose('4');
  table.CardUsed[kHearts][3] = true;  // the dealt cards are out of the deck
  Deal("QD 2S");
  Choose('D');
  EXPECT_EQ(HandText(poker.PlayerHand), "2S 5D 8C QD KH");
  EXPECT_EQ(ShownRow({kColumn, kRow}), "2S 5D 8C QD KH");
  // The table must not be left dealing face down, or the next sorted hand would not be shown.
  EXPECT_FALSE(table.DealFaceDown);
  EXPECT_FALSE(poker.DrawSelection[1]);
  EXPECT_FALSE(poker.DrawSelection[4]);
  EXPECT_TRUE(random.done());
}

TEST_F(PokerCardsTest, DrawWithNothingChosenChangesNothingOnTheScreen) {
  ShowHand("3H 5D 8C JS KH");
  // Drops what drawing the hand sent, so that the check below sees the output of the D key alone.
  // The Flush before the check matters too: output still waiting in the console would otherwise be
  // missed.
  terminal.ClearOutput();
  Choose('D');
  console.Flush();
  EXPECT_EQ(terminal.output(), "");
  EXPECT_EQ(HandText(poker.PlayerHand), "3H 5D 8C JS KH");
  EXPECT_EQ(clock.slept(), milliseconds(0));
}

TEST_F(PokerCardsTest, ClearingTheCardPlacesLeavesEmptyPlacesWhereCardsLayAndNoPotFigures) {
  for (int position = 1; position <= 5; ++position) {
    DrawCardFace(door, {17 + 7 * position, 5}, kSpades, static_cast<CardRank>(position));
    DrawCardFace(door, {17 + 7 * position, 14}, kHearts, static_cast<CardRank>(position));
  }
  table.BetTable[kRed][1] = 1234;
  WriteAt(door, {25, 21}, Colour{pc_colour::kRed, pc_colour::kLightGrey, 0}, "1234");
  // Three cards dealt, so places 1 to 3 are cleared in both rows while the fourth and fifth cards
  // stay.
  poker.CardsDealt = 3;
  ClearCardPlaces(table, poker, 5, 14);
  EXPECT_EQ(ShownRow({17, 5}), "empty empty empty 4S 5S");
  EXPECT_EQ(ShownRow({17, 14}), "empty empty empty 4H 5H");
  EXPECT_EQ(Text({25, 21}, 4), "    ");
}

// --- The opening of a hand -------------------------------------------------------------------

TEST_F(PokerCardsTest, PokerOpensWithTheMinimumStakesInThePot) {
  // At rate 1 Blue stakes 10 and at rate 3 Green stakes 150, ten and fifty times the rate. Red has
  // only 7 chips, fewer than its minimum, so all 7 are taken.
  visit.setup.ChipRate = {2, 1, 3};
  visit.ChipsInHand = {7, 500, 1000};
  table.CardUsed[kClubs][4] = true;
  StartPokerHand(table, poker, 3, 11, kPoker);
  EXPECT_EQ(poker.Pot, (ByColour<int32_t>{7, 10, 150}));
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{0, 490, 850}));
  EXPECT_EQ(visit.gambler.WinningsToday[kRed][kPoker], -7);
  EXPECT_EQ(visit.gambler.WinningsToday[kBlue][kPoker], -10);
  EXPECT_EQ(visit.gambler.WinningsToday[kGreen][kPoker], -150);
  EXPECT_EQ(Text({25, 21}, 2), "7 ");
  EXPECT_EQ(Text({45, 21}, 3), "10 ");
  EXPECT_EQ(Text({67, 21}, 4), "150 ");
  EXPECT_FALSE(table.CardUsed[kClubs][4]) << "the table is cleared";
  EXPECT_EQ(table.BetTable[kGreen][1], 150);
}

TEST_F(PokerCardsTest, TheOtherGamesOpenWithTheGamblersOwnStakes) {
  // Left over on purpose: the new pot must replace these figures, not add to them.
  poker.Pot = {99, 99, 99};
  terminal.Keys("40\r0\r");
  StartPokerHand(table, poker, 5, 14, kStudPoker);
  EXPECT_EQ(poker.Pot, (ByColour<int32_t>{40, 0, 0}));
  EXPECT_EQ(visit.gambler.WinningsToday[kRed][kStudPoker], -40);
  EXPECT_EQ(Text({25, 21}, 3), "40 ");
  EXPECT_TRUE(terminal.script_done());
}

TEST_F(PokerCardsTest, FromTheSecondHandOnThePreviousHandIsClearedFirst) {
  DrawCardFace(door, {24, 5}, kSpades, kAce);
  DrawCardFace(door, {31, 14}, kSpades, kKing);
  table.BetTable[kRed][1] = 12345;
  WriteAt(door, {25, 21}, Colour{pc_colour::kRed, pc_colour::kLightGrey, 0}, "12345");
  // The screen, the slot and the command key are set as a finished hand would leave them.
  poker.CardsDealt = 2;
  poker.CommandKey = 'R';
  terminal.Keys("7\r0\r");
  StartPokerHand(table, poker, 5, 14, kStudPoker);
  // Only one card was drawn in each row, yet both places are emptied in both: clearing goes by
  // CardsDealt, not by what is on the screen.
  EXPECT_EQ(ShownRow({17, 5}), "empty empty none none none");
  EXPECT_EQ(ShownRow({17, 14}), "empty empty none none none");
  // Five columns are read because the old figure had five digits; a leftover one would show as
  // 72345.
  EXPECT_EQ(Text({25, 21}, 5), "7    ");
}

}  // namespace
}  // namespace vtr::testing

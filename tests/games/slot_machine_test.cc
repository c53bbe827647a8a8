/*
 * Runs whole slot machine games against scripted keys and draws and compares the screen, chips,
 * tally and pauses. A turn starts with P, asks for a colour if none is chosen yet, takes line
 * numbers with stakes and ends with a second P that pulls the lever; Pull() queues the nine draws
 * for it. The script is queued before Play(), and checks in Then() run inside it, at their point
 * among the keys. Keys and draws sit in separate queues, so only the order within each one
 * matters.
 */
#include "games/wheel/slot_machine.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "games/wheel/slot_lines.h"
#include "games/wheel_fixture.h"
#include "support/printers.h"

namespace vtr::testing {
namespace {

using std::chrono::milliseconds;

const std::string kYouHaveWon = "You Have Won Combination Number : ";
const std::string kPlayBar = "[P] - Play  [Q] - Quit" + std::string(33, ' ');
const std::string kChipsBar = "Choose Chips [R] Red  [B] Blue  [G] Green";
const std::string kLineBar = "Choose [1 .. 8]   [C] Change Chips   [P] Pull Lever";

using Windows = std::array<SlotSymbol, 9>;  // windows 1-9

// No line wins: no CHERRY anywhere, no three equal symbols on a line.
constexpr Windows kNoWin{kBar, kSeven, kApple, kOrange, kApple, kBar, kSeven, kBar, kOrange};
// Only line 4 (windows 1, 2, 3) wins: CHERRY, SEVEN, SEVEN.
constexpr Windows kCherrySevenSevenOnLine4{kCherry, kSeven, kSeven, kOrange, kApple,
                                           kBar,    kSeven, kBar,   kOrange};
// Only line 1 (windows 1, 4, 7) wins: three CHERRYs.
constexpr Windows kThreeCherriesOnLine1{kCherry, kSeven,  kOrange, kCherry, kApple,
                                        kBar,    kCherry, kBar,    kOrange};
// Only line 5 (windows 4, 5, 6) wins: three V.T.R.
constexpr Windows kThreeVtrOnLine5{kBar, kSeven, kApple, kVtr, kVtr, kVtr, kSeven, kBar, kOrange};
// Every line wins.
constexpr Windows kAllBars{kBar, kBar, kBar, kBar, kBar, kBar, kBar, kBar, kBar};

uint8_t DrawValueOf(SlotSymbol symbol) { return uint8_t(symbol); }  // 1-6 belong to 1-6

class SlotMachineTest : public WheelTableFixture {
 protected:
  // The draws of one pull: window n's b is the symbol's draw value plus 17 n, which b mod 17
  // takes back to the value.
  void Pull(const Windows& windows) {
    for (int n = 1; n <= 9; ++n) {
      // The game draws one more than the queued value, hence b - 1 below. CHERRY in window 1 gives
      // b = 4 + 17 = 21, queued as 20, and 21 mod 17 is 4 again. The multiple of 17 makes the
      // numbers differ from window to window even for equal symbols.
      const uint32_t b = DrawValueOf(windows[n - 1]) + 17u * uint32_t(n);
      random.Values({b - 1});
    }
  }
  CommandResult Play() { return SlotMachineGame(visit); }
  int32_t Tally(ChipColour colour) const {
    return visit.gambler.WinningsToday[colour][kSlotMachine];
  }
  std::string WinningLines() {
    std::string lines;
    // Each message contributes the one digit after its prefix, so the result lists the winning
    // lines in the order they were announced.
    for (const std::string& line : TextsAfter(kYouHaveWon, 1)) lines += line;
    return lines;
  }
};

// --- The board ---------------------------------------------------------------------------------

ScreenPicture SlotBoard() {
  ScreenPicture board = TableCloth();
  board.RaisedBox(2, 2, 39, 14);
  for (int top : {3, 7, 11}) {
    // Each box is ten columns by three rows, and the symbol inside starts two columns in and one
    // row down, at 6, 4 for the first.
    for (int left : {4, 16, 28}) board.SunkenBox(left, top, left + 9, top + 2);
  }
  board.RaisedBox(41, 2, 78, 14);
  // For three of a kind the printed figure is one below the multiplier, which includes the stake:
  // V.T.R pays 16 times and shows x15, APPLE pays 1 and shows x0.
  const std::vector<std::pair<std::array<std::string, 3>, std::string>> pays{
      {{"V.T.R ", "V.T.R ", "V.T.R "}, "x15"}, {{"BAR   ", "BAR   ", "BAR   "}, "x10"},
      {{"SEVEN ", "SEVEN ", "SEVEN "}, "x7"},  {{"CHERRY", "CHERRY", "CHERRY"}, "x5"},
      {{"ORANGE", "ORANGE", "ORANGE"}, "x3"},  {{"CHERRY", "  ??  ", "  ??  "}, "x1"},
      {{"APPLE ", "APPLE ", "APPLE "}, "x0"}};
  for (size_t i = 0; i < pays.size(); ++i) {
    const int row = 3 + int(i);
    for (int name = 0; name < 3; ++name) {
      const int column = 43 + 9 * name;
      board.Put({column, row}, "[", 4).Put({column + 1, row}, pays[i].first[name], 1);
      board.Put({column + 7, row}, "]", 4);
    }
    board.Put({70, row}, "=", 1).Put({72, row}, pays[i].second, 4);
  }
  for (int k = 1; k <= 4; ++k) {
    board.Put({9 * k + 37, 10}, std::to_string(k), 8)
        .Put({9 * k + 37, 12}, std::to_string(k + 4), 8);
  }
  const int lefts[] = {13, 27, 41, 55};
  // One grid for the columns, one for the rows and one for each diagonal; a cell carries the
  // number of the line that runs through it.
  const std::array<std::array<std::string, 3>, 4> digits{
      {{"123", "123", "123"}, {"444", "555", "666"}, {"7  ", " 7 ", "  7"}, {"  8", " 8 ", "8  "}}};
  for (int grid = 0; grid < 4; ++grid) {
    const int left = lefts[grid];
    board.Put({left, 15}, "┌───┬───┬───┐", 1);
    board.Put({left, 17}, "├───┼───┼───┤", 1);
    board.Put({left, 19}, "├───┼───┼───┤", 1);
    board.Put({left, 21}, "└───┴───┴───┘", 1);
    for (int row = 0; row < 3; ++row) {
      for (int cell = 0; cell < 4; ++cell) board.Put({left + 4 * cell, 16 + 2 * row}, "│", 1);
      for (int cell = 0; cell < 3; ++cell) {
        board.Put({left + 4 * cell + 2, 16 + 2 * row}, digits[grid][row].substr(cell, 1), 8);
      }
    }
  }
  return board;
}

TEST_F(SlotMachineTest, TheBoardCellForCell) {
  terminal.Then([&] {
    EXPECT_TRUE(SlotBoard().Matches(screen()));
    EXPECT_EQ(Text({18, 24}, 55), kPlayBar);
    EXPECT_EQ(AttributeAt({19, 24}), Attribute(13, 1));
    EXPECT_EQ(Text({5, 24}, 12), "Status Bar :");
  });
  terminal.Keys("Q");
  EXPECT_EQ(Play(), CommandResult::RedrawMenu());
  EXPECT_EQ(visit.gambler.PlaysToday[kSlotMachine], 0);
}

// --- Stakes and pulls ------------------------------------------------------------------------

TEST_F(SlotMachineTest, CherrySevenSevenPaysTheStakeBack) {
  visit.ChipsInHand = {100, 0, 0};
  terminal.Keys("P").Then([&] {
    EXPECT_EQ(Text({18, 24}, int(kChipsBar.size())), kChipsBar);
    EXPECT_EQ(visit.gambler.PlaysToday[kSlotMachine], 1);
  });
  terminal.Keys("R").Then([&] { EXPECT_EQ(Text({18, 24}, int(kLineBar.size())), kLineBar); });
  terminal.Keys("4").Then([&] {
    EXPECT_EQ(Text({73, 10}, 1), "4");
    EXPECT_EQ(AttributeAt({73, 10}), Attribute(14, 7)) << "the line's label in yellow";
    EXPECT_EQ(Text({18, 24}, 22), "Please Make Your Bets ");
    EXPECT_EQ(Text({40, 24}, 31), "Red Chips = 100" + std::string(16, ' '));
    EXPECT_EQ(AttributeAt({40, 24}), Attribute(4, 1));
    EXPECT_EQ(console.cursor(), (Position{71, 11}));
  });
  terminal.Keys("10\r").Then([&] {
    EXPECT_EQ(Text({71, 11}, 2), "10");
    EXPECT_EQ(AttributeAt({71, 11}), Attribute(4, 7));
    EXPECT_EQ(visit.ChipsInHand[kRed], 90);
    EXPECT_EQ(Tally(kRed), -10);
  });
  Pull(kCherrySevenSevenOnLine4);
  terminal.Keys("P").Then([&] {
    EXPECT_EQ(Text({6, 4}, 6), "CHERRY");
    EXPECT_EQ(AttributeAt({6, 4}), Attribute(14, 7));
    EXPECT_EQ(Text({18, 4}, 6), "SEVEN ");
    EXPECT_EQ(Text({30, 4}, 6), "SEVEN ");
    EXPECT_EQ(Text({6, 8}, 6), "ORANGE");
    EXPECT_EQ(Text({18, 8}, 6), "APPLE ");
    EXPECT_EQ(Text({30, 8}, 6), "BAR   ");
    EXPECT_EQ(Text({6, 12}, 6), "SEVEN ");
    EXPECT_EQ(Text({18, 12}, 6), "BAR   ");
    EXPECT_EQ(Text({30, 12}, 6), "ORANGE");
    EXPECT_EQ(Text({18, 24}, 55), kPlayBar);
  });
  terminal.Keys("Q");
  Play();
  EXPECT_EQ(WinningLines(), "4");
  EXPECT_EQ(TextsAfter(kYouHaveWon, 18), std::vector<std::string>{"4" + std::string(17, ' ')});
  // The stake comes back once, 90 + 10 * 1 = 100, and the tally returns from -10 to 0.
  EXPECT_EQ(visit.ChipsInHand[kRed], 100);
  EXPECT_EQ(Tally(kRed), 0);
  EXPECT_EQ(random.reseeds(), 9);
  EXPECT_EQ(clock.slept(), milliseconds(9 * 100 + 1500));
  EXPECT_TRUE(random.done());
}

TEST_F(SlotMachineTest, ThreeCherriesPaySixTimesTheStake) {
  visit.ChipsInHand = {0, 100, 0};
  terminal.Keys("PB1").Then([&] {
    EXPECT_EQ(Text({40, 24}, 33), "Blue Chips = 100" + std::string(17, ' '));
    EXPECT_EQ(AttributeAt({40, 24}), Attribute(9, 1));
  });
  terminal.Keys("10\r");
  Pull(kThreeCherriesOnLine1);
  terminal.Keys("PQ");
  Play();
  EXPECT_EQ(WinningLines(), "1");
  // Three CHERRYs pay 6 * 10 = 60 on the 90 chips left, a net gain of 50.
  EXPECT_EQ(visit.ChipsInHand[kBlue], 90 + 60);
  EXPECT_EQ(Tally(kBlue), 50);
}

TEST_F(SlotMachineTest, ThreeVtrOnALargeStakeAddTheWholeProductThenTheChipsAreCut) {
  visit.ChipsInHand = {0, 0, 5000};
  terminal.Keys("PG5").Then([&] {
    EXPECT_EQ(Text({40, 24}, 34), "Green Chips = 5000" + std::string(16, ' '));
  });
  terminal.Keys("4096\r");
  Pull(kThreeVtrOnLine5);
  terminal.Keys("PQ");
  Play();
  EXPECT_EQ(WinningLines(), "5");
  // 904 chips remain after the stake, and 16 * 4096 = 65536 takes them to 66440, cut to 65535. The
  // tally takes the uncut product and stands at 61440.
  EXPECT_EQ(visit.ChipsInHand[kGreen], 65535);
  EXPECT_EQ(Tally(kGreen), 16 * 4096 - 4096);
}

TEST_F(SlotMachineTest, BettingALineAgainGivesTheFirstStakeBackBeforeTheSecondIsTaken) {
  visit.ChipsInHand = {50, 100, 0};
  terminal.Keys("PR330\r3").Then([&] {
    EXPECT_EQ(visit.ChipsInHand[kRed], 50);
    EXPECT_EQ(Tally(kRed), 0);
    EXPECT_EQ(Text({62, 11}, 2), "  ") << "the old figure blanked";
    // Only the background bits are compared, since a blank shows no foreground colour.
    EXPECT_EQ(AttributeAt({62, 11}) & 0x70, Attribute(0, 7));
  });
  // 40 is more than the 20 chips left after the first stake: only the stake given back allows it.
  terminal.Keys("40\r").Then([&] { EXPECT_EQ(visit.ChipsInHand[kRed], 10); });
  terminal.Keys("CB3").Then([&] {
    EXPECT_EQ(visit.ChipsInHand[kRed], 50) << "given back in its own colour";
    EXPECT_EQ(Text({40, 24}, 13), "Blue Chips = ");
  });
  terminal.Keys("20\r").Then([&] {
    EXPECT_EQ(Text({62, 11}, 2), "20");
    EXPECT_EQ(AttributeAt({62, 11}), Attribute(1, 7));
  });
  Pull(kNoWin);
  terminal.Keys("PQ");
  Play();
  EXPECT_EQ(WinningLines(), "");
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{50, 80, 0}));
  EXPECT_EQ(Tally(kRed), 0);
  EXPECT_EQ(Tally(kBlue), -20);
}

TEST_F(SlotMachineTest, SeveralWinningLinesArePaidInTheEvaluationOrder) {
  visit.ChipsInHand = {10, 10, 0};
  terminal.Keys("PR81\rCB42\r");
  Pull(kAllBars);
  terminal.Keys("PQ");
  Play();
  EXPECT_EQ(WinningLines(), "41723568");
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{9 + 11, 8 + 22, 0}));
  EXPECT_EQ(clock.slept(), milliseconds(9 * 100 + 8 * 1500));
}

TEST_F(SlotMachineTest, APullWithoutStakesStillAnnouncesEachWinningLine) {
  visit.ChipsInHand = {7, 0, 0};
  Pull(kAllBars);
  // P comes straight after the colour, with no line chosen; the wins are shown, but there is no
  // stake to multiply.
  terminal.Keys("PRPQ");
  Play();
  EXPECT_EQ(WinningLines(), "41723568");
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{7, 0, 0}));
  EXPECT_EQ(Tally(kRed), 0);
  EXPECT_EQ(visit.gambler.PlaysToday[kSlotMachine], 1);
}

TEST_F(SlotMachineTest, TheColourChosenOnTheFirstTurnStaysUntilC) {
  visit.ChipsInHand = {20, 0, 20};
  terminal.Keys("PG15\r");
  Pull(kNoWin);
  terminal.Keys("P");
  terminal.Keys("P").Then([&] {
    EXPECT_EQ(Text({18, 24}, int(kLineBar.size())), kLineBar) << "no colour asked";
    EXPECT_EQ(AttributeAt({46, 10}), Attribute(1, 7)) << "the labels back in blue";
    EXPECT_EQ(AttributeAt({73, 12}), Attribute(1, 7));
    EXPECT_EQ(Text({44, 11}, 1), " ") << "the previous stake blanked";
    EXPECT_EQ(Text({6, 4}, 6), "BAR   ") << "the windows show the last pull";
  });
  terminal.Keys("2").Then([&] { EXPECT_EQ(Text({40, 24}, 16), "Green Chips = 15"); });
  terminal.Keys("5\r").Then([&] { EXPECT_EQ(visit.ChipsInHand[kGreen], 10); });
  terminal.Keys("CR35\r");
  Pull(kNoWin);
  terminal.Keys("PQ");
  Play();
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{15, 0, 10}));
  EXPECT_EQ(Occurrences("Choose Chips ["), 2u) << "on the first turn and after C";
  EXPECT_EQ(visit.gambler.PlaysToday[kSlotMachine], 2);
}

TEST_F(SlotMachineTest, AClosedTableShowsTheLimitWithoutTheBoard) {
  visit.setup.MaxPlays[kSlotMachine] = 2;
  visit.gambler.PlaysToday[kSlotMachine] = 2;
  EXPECT_EQ(Play(), CommandResult::MenuAsItWas());
  EXPECT_EQ(Occurrences("You Have Reached The Maximum Plays Allowed"), 1u);
  // The pay table names V.T.R, so finding none shows that the board was not drawn.
  EXPECT_EQ(Occurrences("V.T.R"), 0u);
}

TEST_F(SlotMachineTest, TheLastAllowedPullEndsTheGameWithTheLimitMessage) {
  visit.setup.MaxPlays[kSlotMachine] = 1;
  Pull(kNoWin);
  // No Q is queued: the pull uses up the single allowed play and the game has to return by itself,
  // with the menu to be redrawn because the board has covered it.
  terminal.Keys("PRP");
  EXPECT_EQ(Play(), CommandResult::RedrawMenu());
  EXPECT_EQ(Occurrences("You Have Reached The Maximum Plays Allowed"), 1u);
  EXPECT_TRUE(terminal.script_done());
}

}  // namespace
}  // namespace vtr::testing

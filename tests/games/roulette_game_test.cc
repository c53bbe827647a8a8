/*
 * Plays whole rounds of the roulette game from scripted keys and checks the screen, the chips in
 * hand, the day's tally and the play count. A test queues keys on the terminal and drawn numbers
 * on the random source, with Then callbacks placed between keys to look at the state reached so
 * far. Play runs the game against that script, so keys, callbacks and draws must be queued before
 * it. Messages that later output has overwritten are checked afterwards by searching what was
 * written. The tests go from the board through single turns to the daily limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "common/text.h"
#include "games/wheel/roulette.h"
#include "games/wheel_fixture.h"
#include "support/printers.h"

namespace vtr::testing {
namespace {

using std::chrono::milliseconds;

// Lets the case with zero winnings caps start with no plays used, so the play limit cannot be what
// closes the table.
constexpr int kPlaysToday = 0;
// The blank at the end matters: WinLabels takes the one character that follows this text.
const std::string kYouHaveWon = "You Have Won Choice Number : ";
// Padded to 40 columns, so comparing it also proves that the rest of a longer earlier prompt was
// wiped.
const std::string kPlayBar = "[P] - Play   [Q] - Quit                 ";
const std::string kMaximumPlays = "You Have Reached The Maximum Plays Allowed";
const std::string kMaximumWins = "You Have Reached The Maximum Wins Allowed";

class RouletteTest : public WheelTableFixture {
 protected:
  // The spin's draw for a number 1-36.
  void Spins(std::initializer_list<int> numbers) {
    // The draw counts from 0, so number 36 is queued as 35. Each spin uses up one value.
    for (int number : numbers) random.Values({uint32_t(number - 1)});
  }
  CommandResult Play() { return RouletteGame(visit); }
  // Signed, because stakes are subtracted and payouts added: it reads -10 after a stake of 10 and
  // 350 once that stake has won 360.
  int32_t Tally(ChipColour colour) const { return visit.gambler.WinningsToday[colour][kRoulette]; }
  uint16_t Plays() const { return visit.gambler.PlaysToday[kRoulette]; }
  // The bet keys shown as won, in order.
  std::string WinLabels() {
    // Gathers one character per win message, so a bet won in three colours gives its key three
    // times, as in "888".
    std::string labels;
    for (const std::string& label : TextsAfter(kYouHaveWon, 1)) labels += label;
    return labels;
  }
};

// --- The board ---------------------------------------------------------------------------------

bool RedOnTheBoard(int n) {
  const std::vector<int> red{1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
  return std::find(red.begin(), red.end(), n) != red.end();
}

// Builds the expected screen on top of the bare cloth. Boxes are drawn before the text inside
// them, because a later Put replaces the cells beneath it.
ScreenPicture RouletteBoard() {
  ScreenPicture board = TableCloth();
  const int wide_lefts[] = {14, 32, 50};
  const char* dozens[] = {"First  Dozen", "Second Dozen", "Third  Dozen"};
  for (int box = 0; box < 3; ++box) {
    // Each wide box is 18 columns, so the three fill columns 14 to 67 without a gap, both above
    // and below the numbers.
    board.RaisedBox(wide_lefts[box], 3, wide_lefts[box] + 17, 5);
    board.Put({wide_lefts[box] + 3, 4}, dozens[box], 14);
    board.RaisedBox(wide_lefts[box], 12, wide_lefts[box] + 17, 14);
  }
  // Nine boxes of 6 columns span the same columns 14 to 67, three under each dozen.
  for (int box = 0; box < 9; ++box) board.RaisedBox(14 + 6 * box, 6, 19 + 6 * box, 11);
  // Row 7 reads 01 02 03 13 14 15 25 26 27, row 10 reads 10 11 12 22 23 24 34 35 36.
  for (int n = 1; n <= 36; ++n) {
    const int dozen = (n - 1) / 12;
    const int line = (n - 1) % 12 / 3;
    const int box = 3 * dozen + (n - 1) % 3;
    board.Put({16 + 6 * box, 7 + line}, TwoDigits(n), RedOnTheBoard(n) ? 4 : 0);
  }
  board.Put({16, 13}, "1 - 18    EVEN", 14);
  board.Put({34, 13}, "Red ♦", 4).Put({41, 13}, "♦ Black", 0);
  board.Put({52, 13}, "19 - 36    ODD", 14);
  board.RaisedBox(10, 15, 71, 17);
  board.Put({12, 16}, "Red Chips :", 4)
      .Put({31, 16}, "Blue Chips :", 1)
      .Put({52, 16}, "Green Chips :", 10);
  board.RaisedBox(4, 18, 78, 22);
  struct Entry {
    int column, row;
    char key;
    std::string label;
  };
  const std::vector<Entry> legend{
      {6, 19, '1', "Straight"}, {20, 19, '2', "Split"},    {41, 19, '3', "Street"},
      {53, 19, '4', "Square"},  {65, 19, '5', "Line Bet"}, {6, 20, '6', "Dozen"},
      {20, 20, '7', "Column"},  {41, 20, '8', "Red"},      {53, 20, '9', "Black"},
      {65, 20, 'O', "Odd"},     {6, 21, 'E', "Even"},      {20, 21, 'L', "Low ("},
      {41, 21, 'H', "High ("}};
  for (const Entry& entry : legend) {
    board.Put({entry.column, entry.row}, "[", 10)
        .Put({entry.column + 1, entry.row}, std::string(1, entry.key), 4);
    board.Put({entry.column + 2, entry.row}, "] ", 10)
        .Put({entry.column + 4, entry.row}, entry.label, 1);
  }
  // The labels of L and H end with an open bracket; the range follows here in its own colour,
  // starting right after the label: 20 + 4 + 5 = 29 for Low and 41 + 4 + 6 = 51 for High.
  board.Put({29, 21}, "01 - 18", 14).Put({36, 21}, ")", 1);
  board.Put({51, 21}, "19 - 36", 14).Put({58, 21}, ")", 1);
  return board;
}

TEST_F(RouletteTest, TheBoardAndLegendCellForCell) {
  // Queued ahead of Q, so the checks see the board while the game waits for its first key.
  terminal.Then([&] {
    EXPECT_TRUE(RouletteBoard().Matches(screen()));
    EXPECT_EQ(Text({18, 24}, 40), kPlayBar);
    EXPECT_EQ(AttributeAt({18, 24}), Attribute(14, 1));
    EXPECT_EQ(AttributeAt({19, 24}), Attribute(13, 1)) << "P in magenta";
    EXPECT_EQ(AttributeAt({24, 24}), Attribute(15, 1)) << "Play in white";
    EXPECT_EQ(Text({5, 24}, 12), "Status Bar :");
    EXPECT_EQ(console.cursor(), (Position{1, 2}));
  });
  terminal.Keys("Q");
  // The board has replaced the menu on the screen, so the menu must be redrawn. A refusal before
  // the board is drawn returns MenuAsItWas instead.
  EXPECT_EQ(Play(), CommandResult::RedrawMenu());
  EXPECT_EQ(Plays(), 0);
  EXPECT_EQ(clock.slept(), milliseconds(0)) << "Q leaves without the limit message";
}

// --- One turn ----------------------------------------------------------------------------------

TEST_F(RouletteTest, AStraightOn36CanWin) {
  // Follows one winning turn prompt by prompt. The blanks at the end of the expected prompts check
  // that nothing of the previous, longer one is left behind.
  visit.ChipsInHand = {100, 0, 0};
  terminal.Keys("P").Then([&] {
    EXPECT_EQ(Text({18, 24}, 38), "Please Make A Selection For Bet       ");
    EXPECT_EQ(Plays(), 1) << "the play counts as soon as P is pressed";
  });
  terminal.Keys("1").Then([&] {
    EXPECT_EQ(Text({18, 24}, 52), "Choose Chips [R] Red  [B] Blue  [G] Green [A] All   ");
    EXPECT_EQ(AttributeAt({32, 24}), Attribute(12, 1)) << "R in light red";
  });
  terminal.Keys("R").Then([&] {
    EXPECT_EQ(Text({18, 24}, 22), "Please Make Your Bets ");
    EXPECT_EQ(Text({40, 24}, 27), "Red Chips = 100            ");
    EXPECT_EQ(AttributeAt({40, 24}), Attribute(4, 1));
    EXPECT_EQ(console.cursor(), (Position{24, 16}));
  });
  terminal.Keys("10\r").Then([&] {
    EXPECT_EQ(Text({18, 24}, 57), "Please Enter One Number : " + std::string(31, ' '));
    EXPECT_EQ(console.cursor_column(), 44);
    EXPECT_EQ(Text({24, 16}, 5), "10   ");
    EXPECT_EQ(AttributeAt({24, 16}), Attribute(4, 7));
    // The stake leaves the hand and the tally as soon as it is confirmed, before the number is
    // chosen.
    EXPECT_EQ(visit.ChipsInHand[kRed], 90);
    EXPECT_EQ(Tally(kRed), -10);
  });
  terminal.Keys("36").Then([&] {
    EXPECT_EQ(Text({44, 24}, 2), "36");
    EXPECT_EQ(AttributeAt({44, 24}), Attribute(15, 1)) << "the typed number in white on blue";
  });
  terminal.Keys("\r").Then([&] {
    EXPECT_EQ(Text({18, 24}, 46), "[S] Spin  [B] Bet" + std::string(29, ' '));
  });
  Spins({36});
  terminal.Keys("S").Then([&] {
    EXPECT_EQ(Text({18, 24}, 40), kPlayBar);
    // The payout of 10 x 36 = 360 includes the stake, so the tally ends at 360 - 10 = 350.
    EXPECT_EQ(visit.ChipsInHand[kRed], 90 + 360);
    EXPECT_EQ(Tally(kRed), 350);
  });
  terminal.Keys("Q");
  Play();
  EXPECT_EQ(TextsAfter("The Number Is ", 25),
            std::vector<std::string>{"36" + std::string(23, ' ')});
  EXPECT_EQ(WinLabels(), "1");
  EXPECT_EQ(clock.slept(), milliseconds(1500 + 1500)) << "the number, then the win";
  EXPECT_EQ(random.reseeds(), 1);
  EXPECT_TRUE(random.done());
}

TEST_F(RouletteTest, ALosingSpinShowsTheNumberAndPaysNothing) {
  visit.ChipsInHand = {100, 0, 0};
  Spins({17});
  terminal.Keys("pHr25\rsq");  // keys in lower case are taken as upper case
  Play();
  EXPECT_EQ(TextsAfter("The Number Is ", 4), std::vector<std::string>{"17  "});
  EXPECT_EQ(WinLabels(), "");
  EXPECT_EQ(visit.ChipsInHand[kRed], 75);
  EXPECT_EQ(Tally(kRed), -25);
  EXPECT_EQ(clock.slept(), milliseconds(1500));
}

TEST_F(RouletteTest, ARefusedValueIsBlankedAndAskedAgainUntilTheRuleAcceptsIt) {
  visit.ChipsInHand = {100, 0, 0};
  const int input_column = 18 + 28;  // after "Please Enter First Number : "
  terminal.Keys("P2R10\r3\r").Then([&] {
    EXPECT_EQ(Text({input_column, 24}, 2), "  ");
    // The mask keeps only the background bits, so the blanked field must stay blue whatever its
    // foreground colour is.
    EXPECT_EQ(AttributeAt({input_column, 24}) & 0x70, Attribute(0, 1));
    EXPECT_EQ(console.cursor_column(), input_column);
  });
  // A first 0 ends the entry at once and is refused; a third digit is not taken.
  terminal.Keys("0").Then([&] { EXPECT_EQ(console.cursor_column(), input_column); });
  terminal.Keys("99\r").Then([&] { EXPECT_EQ(Text({input_column, 24}, 2), "  "); });
  // The first Enter confirms an empty entry, which is refused. Then 3 and 5 are taken, the second
  // 3 is dropped and Enter confirms 35.
  terminal.Keys("\r353\r");
  Spins({36});
  terminal.Keys("SQ");
  Play();
  EXPECT_EQ(WinLabels(), "2") << "the split from 35 covers 36";
  EXPECT_EQ(visit.ChipsInHand[kRed], 90 + 180);
}

TEST_F(RouletteTest, DozenAndColumnRefuseEveryNumberAbove3) {
  visit.ChipsInHand = {100, 0, 0};
  // Refuses 0, 37, 4 and 36 before 2 is accepted as the dozen. The second bet refuses 4 and then
  // takes column 3.
  terminal.Keys("P6R10\r0").Keys("37\r4\r36\r2\r");
  terminal.Keys("B7R10\r4\r3\r");
  Spins({15});  // second dozen, third column
  terminal.Keys("SQ");
  Play();
  EXPECT_EQ(WinLabels(), "67");
  // Two stakes of 10 leave 80, and each bet pays 10 x 3.
  EXPECT_EQ(visit.ChipsInHand[kRed], 80 + 30 + 30);
}

// The four stakes total 19. On 2 the straights pay 7 x 36 = 252 and the splits 12 x 18 = 216, so
// the hand ends at 549.
TEST_F(RouletteTest, OverlappingSplitsAndARepeatedBetEachPayTheirStakes) {
  visit.ChipsInHand = {100, 0, 0};
  terminal.Keys("P2R5\r1\r").Keys("B2R7\r2\r").Keys("B1R3\r2\r").Keys("B1R4\r2\r");
  Spins({2});
  terminal.Keys("SQ");
  Play();
  EXPECT_EQ(WinLabels(), "12") << "one win per colour and bet type, in the order of the types";
  EXPECT_EQ(visit.ChipsInHand[kRed], 100 - 19 + (3 + 4) * 36 + (5 + 7) * 18);
  EXPECT_EQ(Tally(kRed), -19 + (3 + 4) * 36 + (5 + 7) * 18);
}

// Key A asks for a stake in red, blue and green in turn, each prompt showing that colour's chips.
// The three stakes count as separate bets, so red coming up gives three wins that each pay double:
// blue goes from 50 to 30 and then to 70.
TEST_F(RouletteTest, ChipKeyAStakesAndPaysInAllThreeColours) {
  visit.ChipsInHand = {100, 50, 30};
  terminal.Keys("P8A").Then([&] {
    EXPECT_EQ(Text({40, 24}, 27), "Red Chips = 100            ");
    EXPECT_EQ(console.cursor_column(), 24);
  });
  terminal.Keys("10\r").Then([&] {
    EXPECT_EQ(Text({40, 24}, 28), "Blue Chips = 50             ");
    EXPECT_EQ(AttributeAt({40, 24}), Attribute(9, 1));
    EXPECT_EQ(console.cursor_column(), 44);
  });
  terminal.Keys("20\r").Then([&] {
    EXPECT_EQ(Text({40, 24}, 27), "Green Chips = 30           ");
    EXPECT_EQ(AttributeAt({40, 24}), Attribute(10, 1));
    EXPECT_EQ(console.cursor_column(), 66);
  });
  terminal.Keys("30\r").Then([&] {
    EXPECT_EQ(Text({24, 16}, 2), "10");
    EXPECT_EQ(AttributeAt({24, 16}), Attribute(4, 7));
    EXPECT_EQ(Text({44, 16}, 2), "20");
    EXPECT_EQ(AttributeAt({44, 16}), Attribute(1, 7));
    EXPECT_EQ(Text({66, 16}, 2), "30");
    EXPECT_EQ(AttributeAt({66, 16}), Attribute(10, 7));
  });
  Spins({1});  // red
  terminal.Keys("SQ");
  Play();
  EXPECT_EQ(WinLabels(), "888");
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{110, 70, 60}));
  EXPECT_EQ(Tally(kRed), 10);
  EXPECT_EQ(Tally(kBlue), 20);
  EXPECT_EQ(Tally(kGreen), 30);
}

// Odd is bet first but its label comes second, because wins follow the type number and not the
// order of betting.
TEST_F(RouletteTest, OddWinsWithLabelOAndBlackWithLabel9) {
  visit.ChipsInHand = {100, 0, 0};
  terminal.Keys("POR10\rB9R20\r");
  Spins({35});
  terminal.Keys("SQ");
  Play();
  EXPECT_EQ(WinLabels(), "9O") << "Black is type 9, Odd type 10";
  EXPECT_EQ(visit.ChipsInHand[kRed], 70 + 40 + 20);
}

TEST_F(RouletteTest, ANewStakeOfTheColourClearsItsFigureFirst) {
  visit.ChipsInHand = {70000, 0, 0};
  // 65000 fills all five places of the field, so any digit left over would show beside the shorter
  // stake of 7.
  terminal.Keys("P1R65000\r5\rB1R").Then([&] { EXPECT_EQ(Text({24, 16}, 5), "     "); });
  terminal.Keys("7\r6\r");
  Spins({20});
  terminal.Keys("SQ");
  Play();
  EXPECT_EQ(visit.ChipsInHand[kRed], 70000 - 65007);
}

// With no chips of the colour the stake question is skipped and 0 is entered, which is why no
// amount follows R in the script. The bet covers the drawn number and still wins nothing, yet the
// play counts.
TEST_F(RouletteTest, AColourWithoutChipsStakesZeroAndNeverWins) {
  visit.ChipsInHand = {0, 0, 0};
  terminal.Keys("P1R").Then([&] {
    EXPECT_EQ(Text({24, 16}, 1), "0");
    EXPECT_EQ(console.cursor_column(), 44) << "straight on to the number";
  });
  terminal.Keys("5\r");
  Spins({5});
  terminal.Keys("SQ");
  Play();
  EXPECT_EQ(WinLabels(), "");
  EXPECT_EQ(visit.ChipsInHand, (ByColour<int32_t>{0, 0, 0}));
  EXPECT_EQ(Plays(), 1);
}

// The stake leaves 0 chips and the win is 65000 x 36 = 2340000. The hand stops at 65535, while the
// tally holds 2340000 - 65000 = 2275000.
TEST_F(RouletteTest, ChipsAreCutAt65535ButTheTallyKeepsTheWholeWin) {
  visit.ChipsInHand = {65000, 0, 0};
  terminal.Keys("P1R65000\r1\r");
  Spins({1});
  terminal.Keys("SQ");
  Play();
  EXPECT_EQ(visit.ChipsInHand[kRed], 65535);
  EXPECT_EQ(Tally(kRed), 65000 * 36 - 65000);
}

TEST_F(RouletteTest, TurnsFollowOneAnotherUntilQ) {
  visit.ChipsInHand = {100, 0, 0};
  terminal.Keys("P3R10\r4\r");
  // 6 lies in the first street, 4 to 6. The second draw, 4, lies in that street too but not in the
  // new one, 1 to 3, so a table kept from the first turn would pay here.
  Spins({6, 4});
  terminal.Keys("S").Then([&] { EXPECT_EQ(visit.ChipsInHand[kRed], 90 + 120); });
  terminal.Keys("P3R10\r1\rS").Then([&] {
    EXPECT_EQ(visit.ChipsInHand[kRed], 200) << "the new turn's table holds only its own bet";
  });
  terminal.Keys("Q");
  Play();
  EXPECT_EQ(Plays(), 2);
}

// --- The daily limits -----------------------------------------------------------------------

struct ClosedCase {
  const char* name;
  uint8_t max_plays;
  uint16_t plays_today;
  ByColour<uint16_t> max_winnings;
  // Points into one of the namespace-level strings above, which outlive the cases.
  const char* message;
};

void PrintTo(const ClosedCase& c, std::ostream* out) { *out << c.name; }

// RouletteTest is a plain fixture, so the parameter comes in through WithParamInterface.
class ClosedRouletteTest : public RouletteTest, public ::testing::WithParamInterface<ClosedCase> {};

// No keys are queued, because the game must return before it asks for one. The play count stays as
// it was and the command prompt is back on the status bar.
TEST_P(ClosedRouletteTest, TheLimitIsShownAndTheBoardNeverDrawn) {
  const ClosedCase& c = GetParam();
  visit.setup.MaxPlays[kRoulette] = c.max_plays;
  visit.gambler.PlaysToday[kRoulette] = c.plays_today;
  visit.setup.MaxWinnings[kRoulette] = c.max_winnings;
  EXPECT_EQ(Play(), CommandResult::MenuAsItWas());
  EXPECT_EQ(Occurrences(c.message), 1u);
  EXPECT_EQ(Occurrences("First  Dozen"), 0u);
  EXPECT_EQ(Plays(), c.plays_today);
  EXPECT_EQ(Text({18, 24}, 24), "Waiting For Your Command");
}

// The winnings limit closes the table when the caps of all three colours are 0; a single colour
// with a cap above its tally is enough to open it, as the next test shows.
INSTANTIATE_TEST_SUITE_P(Limits, ClosedRouletteTest,
                         ::testing::Values(ClosedCase{.name = "PlaysUsedUp",
                                                      .max_plays = 4,
                                                      .plays_today = 4,
                                                      .max_winnings = {65535, 65535, 65535},
                                                      .message = kMaximumPlays.c_str()},
                                           ClosedCase{.name = "AllCapsZero",
                                                      .max_plays = 20,
                                                      .plays_today = kPlaysToday,
                                                      .max_winnings = {0, 0, 0},
                                                      .message = kMaximumWins.c_str()}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only red has a cap, 100. The win takes the tally to 350, well past it, and is not cut. After
// that no colour has winnings left, so the game ends without asking for Q.
TEST_F(RouletteTest, ATurnThatPassesTheRemainingWinningsIsPaidInFullAndTheNextRefused) {
  visit.setup.MaxWinnings[kRoulette] = {100, 0, 0};
  visit.ChipsInHand = {100, 0, 0};
  terminal.Keys("P1R10\r5\r");
  Spins({5});
  terminal.Keys("S");  // no further key: the table closes after the turn
  EXPECT_EQ(Play(), CommandResult::RedrawMenu());
  EXPECT_EQ(visit.ChipsInHand[kRed], 90 + 360);
  EXPECT_EQ(Tally(kRed), 350);
  EXPECT_EQ(Plays(), 1);
  EXPECT_EQ(Occurrences(kMaximumWins), 1u);
  EXPECT_TRUE(terminal.script_done());
}

// P already uses up the one allowed play, yet the second bet and the spin still go through, since
// the limit is applied between turns. 30 loses on Low and pays 20 on High, so the hand is back at
// 100.
TEST_F(RouletteTest, TheLastAllowedPlayIsPlayedToItsEnd) {
  visit.setup.MaxPlays[kRoulette] = 1;
  visit.ChipsInHand = {100, 0, 0};
  terminal.Keys("PLR10\rB").Then([&] { EXPECT_EQ(Plays(), 1); });
  terminal.Keys("HR10\r");
  Spins({30});
  terminal.Keys("S");
  EXPECT_EQ(Play(), CommandResult::RedrawMenu());
  EXPECT_EQ(WinLabels(), "H");
  EXPECT_EQ(visit.ChipsInHand[kRed], 80 + 20);
  EXPECT_EQ(Occurrences(kMaximumPlays), 1u);
}

}  // namespace
}  // namespace vtr::testing

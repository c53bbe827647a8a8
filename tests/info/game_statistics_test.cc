/*
 * Draws the statistics board as text, with an ink letter for each column, and compares it with the
 * screen that ShowGameStatistics leaves behind. The fixture prepares the visit, a test changes
 * tallies, rates or turns in it, and the keys are queued before the call because the screen reads
 * them until Enter. Board supplies the frame and GameRow the ten rows inside it. The later tests
 * read single cells instead, to pin down how chips become credits and how wide figures behave.
 */
#include "info/game_statistics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "common/chips.h"
#include "support/screen_picture.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

class GameStatisticsTest : public VisitFixture {
 protected:
  // The name is stored in capitals as the BBS has it, while Board expects "John Smith-Jones" on
  // the status bar.
  GameStatisticsTest() {
    visit.setup = setup;
    visit.user.Name = "JOHN SMITH-JONES";
    visit.NodeNumber = 3;
  }

  // The board of Won and Lost cells per credit and the turns, from row 4 to row 19.
  static ScreenPicture Board() {
    // Rows 9 to 18 are left out here. Matches compares the whole screen, so a caller has to add
    // the ten game rows before comparing.
    ScreenPicture expected = ClearedScreen();
    expected.TitleBar();
    const std::string top = "                ┌───────┬───────┬───────┬───────┬───────┬───────┐";
    // Spans count columns from 1: sixteen blanks put the left corner on 17, and six cells of eight
    // columns put the right corner on 65.
    expected.Row(4, top, BoardInks(top, 'd', {{17, 1, 'W'}, {65, 1, 'W'}}));
    const std::string won_lost =
        "                │  Won  │ Lost  │  Won  │ Lost  │ Won   │ Lost  │";
    expected.Row(
        5, won_lost,
        BoardInks(
            won_lost, 'd',
            {{20, 3, 'n'}, {27, 4, 'n'}, {36, 3, 'n'}, {43, 4, 'n'}, {51, 3, 'n'}, {59, 4, 'n'}}));
    const std::string table_top =
        "┌───────────────┼───────┴───────┼───────┴───────┼───────┴───────┼─────────────┐";
    expected.Row(6, table_top, BoardInks(table_top, 'd', {{1, 1, 'W'}, {79, 1, 'W'}}));
    const std::string headings =
        "│     Games     │    Minutes    │  File Points  │   Kilobytes   │  # Of Turns │";
    expected.Row(
        7, headings,
        BoardInks(headings, 'd',
                  {{7, 5, 'c'}, {22, 7, 'G'}, {36, 11, 'G'}, {53, 9, 'G'}, {68, 10, 'G'}}));
    const std::string heading_rule =
        "├───────────────┼───────┬───────┼───────┬───────┼───────┬───────┼─────────────┤";
    expected.Row(8, heading_rule, BoardInks(heading_rule, 'd', {}));
    const std::string bottom =
        "└───────────────┴───────┴───────┴───────┴───────┴───────┴───────┴─────────────┘";
    expected.Row(19, bottom, BoardInks(bottom, 'd', {{1, 1, 'W'}, {79, 1, 'W'}}));
    expected.StatusBar("Please Press Enter To Continue  ", "John Smith-Jones", 3);
    return expected;
  }

  // A game's row with its name and seven figures (Won and Lost per credit, then the turns).
  static void GameRow(ScreenPicture& expected, int row, const std::string& name,
                      const std::string& figures) {
    // The width is counted in code page 437 bytes, one per column, not in UTF-8 bytes: "7½" is
    // three bytes but two columns, so it gets 12 blanks. A name may have at most 14 columns, or
    // the subtraction goes negative and the cast makes it huge.
    const int width = int(Cp437(name).size());
    std::string text = "│ " + name + std::string(size_t(14 - width), ' ') + figures;
    std::string inks = BoardInks(text, 'd', {{3, width, 'C'}});
    // The figures have no span, so they arrive as '?' and turn yellow here. Index 16 is column 17,
    // the divider after the name, so a name character left without an ink is not hidden.
    for (size_t i = 16; i < inks.size(); ++i) {
      if (inks[i] == '?') inks[i] = 'Y';
    }
    expected.Row(row, text, inks);
  }
};

TEST_F(GameStatisticsTest, AGamblerWhoHasNotPlayedSeesZerosEverywhere) {
  terminal.Keys("x\x1bQ2\r");
  EXPECT_EQ(ShowGameStatistics(visit), CommandResult::RedrawMenu());
  EXPECT_TRUE(terminal.script_done()) << "keys other than Enter are read and ignored";
  ScreenPicture expected = Board();
  const char* names[] = {"Black Jack",   "Hi-Lo",      "7½",         "Card Match",
                         "Poker",        "Draw Poker", "Stud Poker", "Scratch Lotto",
                         "Slot Machine", "Roulette"};
  // The game's index picks both the name and the row, so the names must stand in index order.
  for (int game = 0; game < kGames; ++game) {
    GameRow(expected, 9 + game, names[game],
            "│ 0     │ 0     │ 0     │ 0     │ 0     │ 0     │ 0           │");
  }
  EXPECT_TRUE(expected.Matches(screen()));
}

// One net tally in chips, the chip rate that divides it, and the text expected in both cells. A
// gain belongs in Won and a loss in Lost, with "0" in the other.
struct FigureCase {
  const char* name;
  ChipColour colour;
  GameIndex game;
  uint8_t rate;
  int32_t net_chips;
  const char* won;  // the Won cell, six characters up to its divider
  const char* lost;
};

// GoogleTest finds this by argument type and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const FigureCase& c, std::ostream* out) { *out << c.name; }

class FigureTest : public GameStatisticsTest, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(FigureTest, NetChipsShowAsCreditsWonOrLost) {
  const FigureCase& c = GetParam();
  visit.setup.ChipRate[c.colour] = c.rate;
  visit.gambler.WinningsToday[c.colour][c.game] = c.net_chips;
  terminal.Keys("\r");
  ShowGameStatistics(visit);
  const int row = 9 + c.game;
  // Each colour takes two cells of eight columns, hence the step of 16. Red starts at column 19
  // with its Lost figure on 27.
  const int won_column = 19 + 16 * c.colour;
  EXPECT_EQ(Text({won_column, row}, 6), c.won);
  EXPECT_EQ(Text({won_column + 8, row}, 6), c.lost);
  EXPECT_EQ(screen().At({won_column, row}).attribute, 0x0e) << "figures in yellow";
  EXPECT_EQ(screen().At({won_column + 8, row}).attribute, 0x0e);
}

// The division drops the fraction: 7 lost chips at rate 2 are 3.5 credits and show as 3, 129 at
// rate 10 show as 12, and 9 at rate 10 show as 0 on both sides.
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureTest,
    ::testing::Values(
        FigureCase{"LossAtRateTwoIsCutTowardZero", kRed, kBlackJack, 2, -7, "0     ", "3     "},
        FigureCase{"RateZeroCountsAsOne", kBlue, kHiLo, 0, 7, "7     ", "0     "},
        FigureCase{"GainAtRateTenIsCutTowardZero", kGreen, kRoulette, 10, 129, "12    ", "0     "},
        FigureCase{"LossSmallerThanOneCredit", kBlue, kPoker, 10, -9, "0     ", "0     "},
        FigureCase{"LargestGain", kRed, kSlotMachine, 1, 65535, "65535 ", "0     "}),
    [](const auto& info) { return std::string(info.param.name); });

// The size of this loss, 2147483648, is one more than an int32_t can hold, so changing its sign in
// 32 bits would overflow.
TEST_F(GameStatisticsTest, TheMostNegativeTallyShowsAsAPositiveLoss) {
  visit.setup.ChipRate[kRed] = 1;
  visit.gambler.WinningsToday[kRed][kCardMatch] = std::numeric_limits<int32_t>::min();
  terminal.Keys("\r");
  ShowGameStatistics(visit);
  EXPECT_EQ(Text({19, 12}, 1), "0");
  // 2147483648 is wider than its cell: the next cell's figure covers its end.
  EXPECT_EQ(Text({27, 12}, 8), "21474836");
}

TEST_F(GameStatisticsTest, TurnsOfEachGameShowInTheLastColumn) {
  visit.gambler.PlaysToday[kBlackJack] = 3;
  visit.gambler.PlaysToday[kRoulette] = 255;
  terminal.Keys("\r");
  ShowGameStatistics(visit);
  // Twelve characters reach from the figure's first column to just before the border on 79, so the
  // blanks after it are checked too.
  EXPECT_EQ(Text({67, 9}, 12), "3           ");
  EXPECT_EQ(Text({67, 18}, 12), "255         ");
  EXPECT_EQ(Text({67, 10}, 12), "0           ");
}

}  // namespace
}  // namespace vtr::testing

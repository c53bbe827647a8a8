/*
 * Checks the high score table in three situations: untouched, filled from a stored file, and
 * updated by a gambler's winnings. The first two tests queue the caller's keys, call the screen
 * directly and then inspect the cells left on it. The last runs the whole command loop, so its
 * checks sit in callbacks queued between the keys. Keys and callbacks have to be queued before the
 * call that consumes them.
 */
#include "info/high_scores.h"

#include <gtest/gtest.h>

#include <string>

#include "casino/menu.h"
#include "common/chips.h"
#include "store/data_files.h"
#include "support/screen_picture.h"
#include "support/visit_fixture.h"
#include "table/bets.h"

namespace vtr::testing {
namespace {

// Columns 7 to 70: the Gambler cell up to the line on 47, Amount up to 56, Description.
std::string TableRule(const char* left, const char* junction, const char* right) {
  return Rule(7, left, {39, 8, 13}, junction, right);
}

class HighScoresTest : public VisitFixture {
 protected:
  HighScoresTest() {
    InstallBoard();
    visit.setup = setup;
    OpenCasinoFiles(visit);
    visit.user.Name = "MARY LOU";
    visit.NodeNumber = 1;
  }

  // Fills the cells to 38, 7 and 12 characters after one leading blank, which puts the texts on
  // columns 9, 49 and 58 and the lines on 7, 47, 56 and 70. A longer text would make the unsigned
  // padding count wrap round, so callers must stay within these widths.
  static void ScoreRow(ScreenPicture& expected, int row, const std::string& name,
                       const std::string& amount, const std::string& description) {
    std::string text = std::string(6, ' ') + "│ " + name + std::string(38 - name.size(), ' ') +
                       "│ " + amount + std::string(7 - amount.size(), ' ') + "│ " + description +
                       std::string(12 - description.size(), ' ') + "│";
    expected.Row(row, text,
                 BoardInks(text, 'd',
                           {{9, int(name.size()), 'Y'},
                            {49, int(amount.size()), 'G'},
                            {58, int(description.size()), 'G'}}));
  }
};

TEST_F(HighScoresTest, AFreshTableShowsTheProductNameAndZeroInEveryRow) {
  terminal.Keys("x\r");
  EXPECT_EQ(ShowHighScores(visit), CommandResult::RedrawMenu());
  EXPECT_TRUE(terminal.script_done()) << "keys other than Enter are read and ignored";
  ScreenPicture expected = ClearedScreen();
  expected.TitleBar();
  const std::string top = TableRule("┌", "┬", "┐");
  // The one-cell spans override the line ink at both ends: the corners are white, the rest of the
  // rule dark grey.
  expected.Row(8, top, BoardInks(top, 'd', {{7, 1, 'W'}, {70, 1, 'W'}}));
  const std::string headings =
      "      │               Gambler                 │ Amount │ Description │";
  expected.Row(9, headings, BoardInks(headings, 'd', {{23, 7, 'C'}, {49, 6, 'n'}, {58, 11, 'n'}}));
  const std::string rule = TableRule("├", "┼", "┤");
  expected.Row(10, rule, BoardInks(rule, 'd', {}));
  ScoreRow(expected, 11, "Vantorra", "0", "Minutes");
  ScoreRow(expected, 12, "Vantorra", "0", "File Points");
  ScoreRow(expected, 13, "Vantorra", "0", "Kilobytes");
  const std::string bottom = TableRule("└", "┴", "┘");
  expected.Row(14, bottom, BoardInks(bottom, 'd', {{7, 1, 'W'}, {70, 1, 'W'}}));
  expected.StatusBar("Press Enter To Continue      ", "Mary Lou", 1);
  EXPECT_TRUE(expected.Matches(screen()));
}

TEST_F(HighScoresTest, StoredNamesAndAmountsAreShownAsStoredInChips) {
  BestGamblersRecord best = ReadBestGamblers(visit);
  // Entry 0 of each array is shown on row 11, entry 1 on row 12.
  best.Name = {"BARTHOLOMEW MAXIMILIAN VON HOHENBERG", "JOHN SMITH-JONES", "Vantorra"};
  best.Amount = {65535, 1200, 0};
  auto bytes = Encode(best);
  WriteFileBytes(dir / "BESTGAMB.VTR", {bytes.begin(), bytes.end()});
  terminal.Keys("\r");
  ShowHighScores(visit);
  EXPECT_EQ(Text({9, 11}, 36), "BARTHOLOMEW MAXIMILIAN VON HOHENBERG");
  // The 36-character name ends on column 44, so two blanks remain before the line on 47; five
  // digits from 49 likewise leave two before the line on 56.
  EXPECT_EQ(Text({45, 11}, 12), "  \xb3 65535  \xb3");
  EXPECT_EQ(Text({9, 12}, 16), "JOHN SMITH-JONES") << "the BBS name as stored";
  EXPECT_EQ(Text({49, 12}, 5), "1200 ") << "chips, not divided by the chip rate of 10";
}

// A best total reaches the table when the menu screen is drawn again after the command.
TEST_F(HighScoresTest, AfterAWinningTurnAndARedrawTheGamblerAndTotalAppear) {
  LogIn("SYSOP");
  AddToWinnings(visit, kBlue, kPoker, 120, "");
  AddToWinnings(visit, kBlue, kRoulette, 30, "");
  // This draw alone does not change the table, as the first Z shows. Enter then leaves the screen,
  // the loop redraws the menu, and the second Z finds 120 + 30 = 150.
  DrawMainMenu(visit);
  terminal.Keys("Z").Then([&] {
    EXPECT_EQ(Text({9, 12}, 8), "Vantorra") << "not yet: the menu has not been drawn again";
    EXPECT_EQ(Text({49, 12}, 2), "0 ");
  });
  terminal.Keys("\rZ").Then([&] {
    // The padding blanks prove that nothing of the longer "Vantorra" is left behind. Winnings in
    // blue chips change row 12 only.
    EXPECT_EQ(Text({9, 12}, 8), "SYSOP   ");
    EXPECT_EQ(Text({49, 12}, 4), "150 ") << "the total of the day's games, in chips";
    EXPECT_EQ(Text({9, 11}, 8), "Vantorra");
    EXPECT_EQ(Text({9, 13}, 8), "Vantorra");
  });
  terminal.Keys("\r\x1b");
  RunCommandLoop(visit);
}

}  // namespace
}  // namespace vtr::testing

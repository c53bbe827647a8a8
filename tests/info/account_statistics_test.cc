/*
 * Checks the account statistics screen cell by cell for a new gambler, and then the column widths
 * with the largest figures. The first test builds the whole expected table from TableRule,
 * FiguresRow and BoardInks and compares it with the screen once Enter has ended the display. The
 * second fills the visit's limits and balances and reads back only the figure columns.
 */
#include "info/account_statistics.h"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_picture.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

// Columns 7 to 71 with the lines on 35, 45 and 59 between them.
std::string TableRule(const char* left, const char* junction, const char* right) {
  // The lines follow from the widths: 7 + 27 + 1 = 35, 35 + 9 + 1 = 45, 45 + 13 + 1 = 59 and 59 +
  // 11 + 1 = 71.
  return Rule(7, left, {27, 9, 13, 11}, junction, right);
}

// The text must not be longer than the width, because the subtraction is unsigned and would wrap
// to a huge count.
std::string Padded(const std::string& text, size_t width) {
  return text + std::string(width - text.size(), ' ');
}

class AccountStatisticsTest : public VisitFixture {
 protected:
  AccountStatisticsTest() {
    visit.setup = setup;
    visit.setup.InterestRate = {2, 3, 5};
    // The name is stored in capitals, while the status bar is expected to show it as "Mary Lou".
    visit.user.Name = "MARY LOU";
    visit.NodeNumber = 4;
  }

  // A label in light cyan from column 9 and the three figures in green from columns 37, 47, 61.
  static void FiguresRow(ScreenPicture& expected, int row, const std::string& label,
                         const std::string& minutes, const std::string& file_points,
                         const std::string& kilobytes) {
    // Each padded width is one less than the column's width in TableRule, as the blank after the
    // line takes the first place: 1 + 26 = 27 for the label.
    std::string text = std::string(6, ' ') + "│ " + Padded(label, 26) + "│ " + Padded(minutes, 8) +
                       "│ " + Padded(file_points, 12) + "│ " + Padded(kilobytes, 10) + "│";
    expected.Row(row, text,
                 BoardInks(text, 'd',
                           {{9, int(label.size()), 'C'},
                            {37, int(minutes.size()), 'n'},
                            {47, int(file_points.size()), 'n'},
                            {61, int(kilobytes.size()), 'n'}}));
  }
};

TEST_F(AccountStatisticsTest, ANewGamblerSeesTheLimitsAndZerosOfItsOwn) {
  terminal.Keys("7\r");
  EXPECT_EQ(ShowAccountStatistics(visit), CommandResult::RedrawMenu());
  EXPECT_TRUE(terminal.script_done()) << "keys other than Enter are read and ignored";
  ScreenPicture expected = ClearedScreen();
  expected.TitleBar();
  const std::string top = TableRule("┌", "┬", "┐");
  // Only the outer corners are white; the junctions and the rest of the rule keep the dark line
  // ink.
  expected.Row(6, top, BoardInks(top, 'd', {{7, 1, 'W'}, {71, 1, 'W'}}));
  const std::string headings =
      "      │  Your Account Statistics  │ Minutes │ File Points │ Kilobytes │";
  expected.Row(
      7, headings,
      BoardInks(headings, 'd', {{10, 23, 'c'}, {37, 7, 'G'}, {47, 11, 'G'}, {61, 9, 'G'}}));
  const std::string rule = TableRule("├", "┼", "┤");
  expected.Row(8, rule, BoardInks(rule, 'd', {}));
  FiguresRow(expected, 9, "Maximum Account Holding", "500", "500", "2000");
  FiguresRow(expected, 10, "Maximum Deposit  Per Day", "60", "100", "500");
  FiguresRow(expected, 11, "Maximum Withdraw Per Day", "60", "100", "500");
  // These are the three rates the constructor set, in the order minutes, file points, kilobytes.
  FiguresRow(expected, 12, "Interest Rate", "2", "3", "5");
  const std::string empty = std::string(6, ' ') + "│" + std::string(27, ' ') + "│" +
                            std::string(9, ' ') + "│" + std::string(13, ' ') + "│" +
                            std::string(11, ' ') + "│";
  expected.Row(13, empty, BoardInks(empty, 'd', {}));
  FiguresRow(expected, 14, "Account Holding", "0", "0", "0");
  FiguresRow(expected, 15, "Today's Deposit", "0", "0", "0");
  FiguresRow(expected, 16, "Today's Withdrawel", "0", "0", "0");
  FiguresRow(expected, 17, "Current Loan", "0", "0", "0");
  const std::string bottom = TableRule("└", "┴", "┘");
  expected.Row(18, bottom, BoardInks(bottom, 'd', {{7, 1, 'W'}, {71, 1, 'W'}}));
  expected.StatusBar("Please Press Enter To Continue", "Mary Lou", 4);
  EXPECT_TRUE(expected.Matches(screen()));
}

TEST_F(AccountStatisticsTest, TheLargestValuesFitEveryColumn) {
  for (ByColour<uint16_t>* values :
       {&visit.setup.MaxAccount, &visit.setup.MaxDepositPerDay, &visit.setup.MaxWithdrawPerDay,
        &visit.gambler.Account, &visit.gambler.DepositedToday, &visit.gambler.WithdrawnToday,
        &visit.gambler.Loan}) {
    // 65535 is the largest value a uint16_t holds, so no balance or limit can need more than five
    // digits.
    values->fill(65535);
  }
  visit.setup.InterestRate.fill(255);
  terminal.Keys("\r");
  ShowAccountStatistics(visit);
  // Row 12 holds the interest rate and is checked separately below; row 13 is the empty row.
  for (int row : {9, 10, 11, 14, 15, 16, 17}) {
    // Columns 35 to 71 are 37 cells, from the line before the minutes to the right edge. 0xb3 is
    // the vertical line in code page 437, and the blank after it ends the hex escape, which would
    // otherwise take in the digits.
    EXPECT_EQ(Text({35, row}, 37), "\xb3 65535   \xb3 65535       \xb3 65535     \xb3") << row;
  }
  EXPECT_EQ(Text({35, 12}, 37), "\xb3 255     \xb3 255         \xb3 255       \xb3");
}

}  // namespace
}  // namespace vtr::testing

/*
 * Checks the bank's two help pages cell by cell, in text and in colour, and the keys that turn
 * them. Each page is a pair of parallel tables, where the same row and column of the picture and
 * of the inks describe one screen cell. ExpectPage compares such a pair with the screen and then
 * checks the rows around the box. The test queues keys and checks in the order they are to happen,
 * and the final Run starts the command that plays through them.
 */
#include "bank/bank_help.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bank_fixture.h"
#include "support/printers.h"
#include "support/screen_picture.h"

namespace vtr::testing {
namespace {

// A page's box on rows 6-18, cell for cell (the title cell is closed by a "┘" too). Under it the
// inks, all on black: W white, D dark grey, M light magenta, G light green, Y yellow, R red, B
// light blue, g green; "." a blank.
const Inks kHelpInks = {{'W', Attribute(15, 0)}, {'D', Attribute(8, 0)},  {'M', Attribute(13, 0)},
                        {'G', Attribute(10, 0)}, {'Y', Attribute(14, 0)}, {'R', Attribute(4, 0)},
                        {'B', Attribute(9, 0)},  {'g', Attribute(2, 0)},  {'.', Attribute(7, 0)}};
// One string for each screen row from 6 to 18. The wording is compared as it stands, so a change
// to the help text needs the same change here. The Withdraw entry has just its maximum line, and
// the cells beside its title are expected to be blank.
const std::vector<std::string> kFirstPage = {
    "┌──────────┬───────────────────────────────────────────────────────────────────┐",
    "│ Deposit  │ Let's you deposit : Time, Filepoints and Kilobytes from your BBS  │",
    "├──────────┘ account into Vantorra's bank.                                     │",
    "│            Maximum deposit allowed is displayed in parentheses.              │",
    "├──────────┬───────────────────────────────────────────────────────────────────┤",
    "│ Withdraw │                                                                   │",
    "├──────────┘                                                                   │",
    "│            Maximum withdraw allowed is displayed in parentheses.             │",
    "├──────────┬───────────────────────────────────────────────────────────────────┤",
    "│ Give     │ Let's you give : Time, Filepoints and Kilobytes from V.T.R.'s     │",
    "├──────────┘ bank to another gambler's account.                                │",
    "│            Maximum give allowed is displayed in parentheses.                 │",
    "└──────────────────────────────────────────────────────────────────────────────┘",
};
// One letter for each cell of kFirstPage: in the second line the seven Ms in columns 3 to 9 colour
// the word "Deposit". The four outer corners are white while the rest of the frame is dark grey.
const std::vector<std::string> kFirstPageInks = {
    "WDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDW",
    "D.MMMMMMM..D.GGGGG.GGG.GGGGGGG.G.GGGGG.GGGGGGGGGG.GGG.GGGGGGGGG.GGGG.GGGG.GGG..D",
    "DDDDDDDDDDDD.GGGGGGG.GGGG.GGGGGGGGGG.GGGGG.....................................D",
    "D............YYYYYYY.YYYYYYY.YYYYYYY.YY.YYYYYYYYY.YY.YYYYYYYYYYYY..............D",
    "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD",
    "D.MMMMMMMM.D...................................................................D",
    "DDDDDDDDDDDD...................................................................D",
    "D............YYYYYYY.YYYYYYYY.YYYYYYY.YY.YYYYYYYYY.YY.YYYYYYYYYYYY.............D",
    "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD",
    "D.MMMM.....D.GGGGG.GGG.GGGG.G.GGGGG.GGGGGGGGGG.GGG.GGGGGGGGG.GGGG.GGGGGGGG.....D",
    "DDDDDDDDDDDD.GGGG.GG.GGGGGGG.GGGGGGGGG.GGGGGGGG................................D",
    "D............YYYYYYY.YYYY.YYYYYYY.YY.YYYYYYYYY.YY.YYYYYYYYYYYY.................D",
    "WDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDW",
};
// The frame lines fall on the same rows as on the first page, so leftovers of that page would show
// up in the text cells.
const std::vector<std::string> kSecondPage = {
    "┌──────────┬───────────────────────────────────────────────────────────────────┐",
    "│ Convert  │ Let's you convert : Time to Red Chips, Filepoints to Blue Chips   │",
    "├──────────┘ and Kilobytes to Green Chips.                                     │",
    "│            Maximum convert allowed is displayed in parentheses.              │",
    "├──────────┬───────────────────────────────────────────────────────────────────┤",
    "│ Loan     │ Let's you borrow : Time, Filepoints and Kilobytes depending on    │",
    "├──────────┘ the SysOp's setting.                                              │",
    "│            Maximum loan allowed is displayed in parentheses.                 │",
    "├──────────┬───────────────────────────────────────────────────────────────────┤",
    "│ Exchange │ Let's you Exchange : Time, Filepoints and Kilobytes depending on  │",
    "├──────────┘ the SysOp's setting.                                              │",
    "│            Maximum Exchange allowed is displayed in parentheses.             │",
    "└──────────────────────────────────────────────────────────────────────────────┘",
};
// The chip names carry their own colours. "Red Chips" is RRR.RRRRR with its comma back in G, "Blue
// Chips" is in B, and "Green Chips" is in the darker g with its full stop in G.
const std::vector<std::string> kSecondPageInks = {
    "WDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDW",
    "D.MMMMMMM..D.GGGGG.GGG.GGGGGGG.G.GGGG.GG.RRR.RRRRRG.GGGGGGGGGG.GG.BBBB.BBBBB...D",
    "DDDDDDDDDDDD.GGG.GGGGGGGGG.GG.ggggg.gggggG.....................................D",
    "D............YYYYYYY.YYYYYYY.YYYYYYY.YY.YYYYYYYYY.YY.YYYYYYYYYYYY..............D",
    "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD",
    "D.MMMM.....D.GGGGG.GGG.GGGGGG.G.GGGGG.GGGGGGGGGG.GGG.GGGGGGGGG.GGGGGGGGG.GG....D",
    "DDDDDDDDDDDD.GGG.GGGGGGG.GGGGGGGG..............................................D",
    "D............YYYYYYY.YYYY.YYYYYYY.YY.YYYYYYYYY.YY.YYYYYYYYYYYY.................D",
    "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD",
    "D.MMMMMMMM.D.GGGGG.GGG.GGGGGGGG.G.GGGGG.GGGGGGGGGG.GGG.GGGGGGGGG.GGGGGGGGG.GG..D",
    "DDDDDDDDDDDD.GGG.GGGGGGG.GGGGGGGG..............................................D",
    "D............YYYYYYY.YYYYYYYY.YYYYYYY.YY.YYYYYYYYY.YY.YYYYYYYYYYYY.............D",
    "WDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDW",
};

class BankHelpTest : public BankFixture {
 protected:
  // Covers the screen in three parts: the blank rows around the box, the box itself from the two
  // tables, and samples of the bars on rows 1, 24 and 25.
  void ExpectPage(const std::vector<std::string>& picture, const std::vector<std::string>& inks) {
    // Rows 6 to 18 make 18 - 6 + 1 = 13 lines. With fewer, some rows would be neither compared
    // with the picture nor checked for blanks.
    ASSERT_EQ(picture.size(), 13u);
    // Rows 2 to 5 and 19 to 23 must be blank, so nothing of the menu may remain there. This
    // compares characters alone, not colours.
    for (int row = 2; row <= 23; ++row) {
      if (row >= 6 && row <= 18) continue;
      EXPECT_EQ(screen().RowText(row), std::string(80, ' ')) << "row " << row;
    }
    EXPECT_TRUE(ScreenPicture(kHelpInks).Lines({1, 6}, picture, inks).Matches(screen()));
    EXPECT_EQ(Text({6, 1}, 6), "Port :") << "the title bar";
    EXPECT_EQ(Text({5, 24}, 12), "Status Bar :");
    EXPECT_EQ(Text({5, 25}, 23), "Current Gambler : Sysop");
    EXPECT_EQ(Text({18, 24}, 30), "Please Press Enter To Continue");
    // The high digit is the background and the low one the foreground: 0x1e is blue (1) under
    // yellow (14).
    EXPECT_EQ(screen().At({18, 24}).attribute, 0x1e) << "yellow on blue";
    EXPECT_EQ(console.cursor(), (Position{1, 2}));
  }
};

// On both pages other keys are typed before Enter and the same page is expected again. They
// include Esc, Backspace and keys that have a meaning on the menu, such as Q and $.
TEST_F(BankHelpTest, EnterTurnsToTheSecondPageAndThenBackToTheMenu) {
  terminal.Then([&] { ExpectPage(kFirstPage, kFirstPageInks); });
  terminal.Keys("Q2 \x1b").Then([&] { ExpectPage(kFirstPage, kFirstPageInks); });
  terminal.Keys("\r").Then([&] { ExpectPage(kSecondPage, kSecondPageInks); });
  terminal.Keys("$x\b").Then([&] { ExpectPage(kSecondPage, kSecondPageInks); });
  // This Enter comes after the queued keys and leaves the second page. The result asks for the
  // menu again, since the help has taken its place on the screen.
  EXPECT_EQ(Run('$', "\r"), CommandResult::RedrawMenu());
}

}  // namespace
}  // namespace vtr::testing

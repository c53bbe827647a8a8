// The five setup screens, painted, against the layout of the setup program's screen tables.
#include "setup/screen_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/version.h"
#include "setup/crunched_screen.h"
#include "setup_fixture.h"

namespace vtr::testing {
namespace {

// Paint fills the screen with this cell before drawing, so a cell still equal to it counts as not
// painted. An image that held this very glyph and attribute somewhere would look unpainted there.
// The attribute, green on red, is none of those spelled out below.
constexpr Cell kUntouched{'.', 0x42};
// In an attribute the high four bits are the background and the low four the foreground: 0x7F is
// foreground 15 on background 7.
constexpr uint8_t kWhiteOnGrey = 0x7F;  // top and left frame edges
constexpr uint8_t kBlackOnGrey = 0x70;  // bottom and right frame edges
// A foreground alone, not a whole attribute: it is compared after masking with 0x0F, which leaves
// a title's background open.
constexpr uint8_t kTitleForeground = 14;
constexpr uint8_t kLightGreenOnBlue = 0x1A;
constexpr uint8_t kLightMagentaOnBlue = 0x1D;
constexpr uint8_t kWhiteOnBlue = 0x1F;
constexpr uint8_t kDarkGreyOnGrey = 0x78;

using Image = CrunchedScreen (*)();

// The image painted on a screen whose every cell was kUntouched.
LocalScreen Paint(Image image) {
  LocalScreen screen;
  // The fill has to come before the drawing; the cells the image skips then keep the filler, which
  // the coverage test looks for.
  std::ranges::fill(screen.cells(), kUntouched);
  DrawCrunchedScreen(image(), screen.cells());
  return screen;
}

// Cells at a place given by the tables: a text (or one glyph) in one attribute.
struct Spot {
  // Goes into the test's name as well as its messages, so it must differ from every other spot's,
  // including those made from the boxes.
  std::string name;
  // The function is kept rather than its result, so building the table paints nothing; each test
  // paints a screen of its own.
  Image image;
  // Columns and rows count from 1, so the last column of the screen is 80.
  int column;
  int row;
  // Bytes of the PC character set, one to a cell: \xb0 is the light shade, \xdc and \xdf the half
  // blocks, \xab the one-half sign. The length also sets how many cells are checked.
  std::string text;
  uint8_t attribute;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Spot.
// Without it a failing case would be printed as a dump of the object's bytes.
void PrintTo(const Spot& s, std::ostream* os) { *os << s.name; }

class ScreenSpotTest : public ::testing::TestWithParam<Spot> {};

TEST_P(ScreenSpotTest, ShowsTheCells) {
  const Spot& s = GetParam();
  LocalScreen painted = Paint(s.image);
  EXPECT_EQ(painted.TextAt({s.column, s.row}, int(s.text.size())), s.text);
  // The attribute is checked cell by cell, blanks included, so one wrong cell is reported with its
  // own column. Both sides are widened to int because a uint8_t would be printed as a character.
  for (int i = 0; i < int(s.text.size()); ++i) {
    EXPECT_EQ(int(painted.At({s.column + i, s.row}).attribute), int(s.attribute))
        << "column " << s.column + i;
  }
}

// Builds the cases in two parts: texts whose exact cells are known, then two corner cells for each
// box, derived from its edges so that a box takes a single line in the table.
std::vector<Spot> Spots() {
  std::vector<Spot> spots = {
      // Main screen.
      {"main_shade_top_left", MainScreen, 1, 1, "\xb0\xb0\xb0", kWhiteOnBlue},
      {"main_shade_bottom_right", MainScreen, 78, 24, "\xb0\xb0\xb0", kWhiteOnBlue},
      {"main_panel_top_edge", MainScreen, 13, 7, "\xdc\xdc", kDarkGreyOnGrey},
      {"main_panel_bottom_edge", MainScreen, 65, 17, "\xdf\xdf", kDarkGreyOnGrey},
      {"games_button_key", MainScreen, 22, 11, "G", kLightGreenOnBlue},
      {"games_button_text", MainScreen, 23, 11, "ames", kLightMagentaOnBlue},
      {"bank_button_key", MainScreen, 38, 11, "B", kLightGreenOnBlue},
      {"bank_button_text", MainScreen, 39, 11, "ank", kLightMagentaOnBlue},
      {"paths_button_key", MainScreen, 53, 11, "P", kLightGreenOnBlue},
      {"paths_button_text", MainScreen, 54, 11, "aths", kLightMagentaOnBlue},
      {"exchange_button_key", MainScreen, 29, 15, "E", kLightGreenOnBlue},
      {"exchange_button_text", MainScreen, 30, 15, "xchange", kLightMagentaOnBlue},
      {"exit_button_e", MainScreen, 46, 15, "E", kLightMagentaOnBlue},
      {"exit_button_key", MainScreen, 47, 15, "X", kLightGreenOnBlue},
      {"exit_button_text", MainScreen, 48, 15, "it", kLightMagentaOnBlue},
      // Games screen: the column keys at their columns, the games from column 3.
      {"minutes_key", GamesScreen, 22, 6, "M", kKeyColour},
      {"minutes_label", GamesScreen, 23, 6, "inutes", kLabelColour},
      {"file_points_key", GamesScreen, 33, 6, "F", kKeyColour},
      {"file_points_label", GamesScreen, 34, 6, "ile Points", kLabelColour},
      {"k_bytes_key", GamesScreen, 48, 6, "K", kKeyColour},
      {"k_bytes_label", GamesScreen, 49, 6, "-Bytes", kLabelColour},
      {"plays_label", GamesScreen, 61, 6, "Max. Plays ", kLabelColour},
      {"plays_key", GamesScreen, 72, 6, "A", kKeyColour},
      {"plays_label_end", GamesScreen, 73, 6, "llowed", kLabelColour},
      {"black_jack_key", GamesScreen, 3, 9, "B", kKeyColour},
      {"black_jack", GamesScreen, 4, 9, "lack Jack", kLabelColour},
      {"hi_lo_key", GamesScreen, 3, 10, "H", kKeyColour},
      {"hi_lo", GamesScreen, 4, 10, "i-Lo", kLabelColour},
      {"seven_and_a_half_key", GamesScreen, 3, 11, "7", kKeyColour},
      {"seven_and_a_half", GamesScreen, 4, 11, "\xab", kLabelColour},
      {"card_match_key", GamesScreen, 3, 12, "C", kKeyColour},
      {"card_match", GamesScreen, 4, 12, "ard Match", kLabelColour},
      {"poker_key", GamesScreen, 3, 13, "P", kKeyColour},
      {"poker", GamesScreen, 4, 13, "oker", kLabelColour},
      {"draw_poker_key", GamesScreen, 3, 14, "D", kKeyColour},
      {"draw_poker", GamesScreen, 4, 14, "raw Poker", kLabelColour},
      {"stud_poker_start", GamesScreen, 3, 15, "St", kLabelColour},
      {"stud_poker_key", GamesScreen, 5, 15, "U", kKeyColour},
      {"stud_poker", GamesScreen, 6, 15, "d Poker", kLabelColour},
      {"scratch_lotto_start", GamesScreen, 3, 16, "Scratch ", kLabelColour},
      {"scratch_lotto_key", GamesScreen, 11, 16, "L", kKeyColour},
      {"scratch_lotto", GamesScreen, 12, 16, "otto", kLabelColour},
      {"slot_machine_key", GamesScreen, 3, 17, "S", kKeyColour},
      {"slot_machine", GamesScreen, 4, 17, "lot Machine", kLabelColour},
      {"roulette_key", GamesScreen, 3, 18, "R", kKeyColour},
      {"roulette", GamesScreen, 4, 18, "oulette", kLabelColour},
      {"minutes_value_box_empty", GamesScreen, 21, 9, "         ", kBlackOnGrey},
      // Paths screen: the labels from column 3.
      {"users_key", PathsScreen, 3, 5, "U", kKeyColour},
      {"users", PathsScreen, 4, 5, "SERS.DAT", kLabelColour},
      {"renegade_key", PathsScreen, 3, 6, "R", kKeyColour},
      {"renegade", PathsScreen, 4, 6, "ENEGADE.DAT", kLabelColour},
      {"node_1", PathsScreen, 3, 7, "DORINFO1.DEF (Node ", kLabelColour},
      {"node_1_key", PathsScreen, 22, 7, "1", kKeyColour},
      {"node_1_end", PathsScreen, 23, 7, ")", kLabelColour},
      {"node_2_key", PathsScreen, 22, 8, "2", kKeyColour},
      {"node_3_key", PathsScreen, 22, 9, "3", kKeyColour},
      {"node_4", PathsScreen, 3, 10, "DORINFO1.DEF (Node ", kLabelColour},
      {"node_4_key", PathsScreen, 22, 10, "4", kKeyColour},
      {"path_box_empty", PathsScreen, 28, 5, std::string(52, ' '), kBlackOnGrey},
      // Exchange screen: "Not Valid" on the diagonal.
      {"minutes_into_minutes", ExchangeScreen, 35, 12, "Not Valid", kKeyColour},
      {"file_points_into_file_points", ExchangeScreen, 49, 15, "Not Valid", kKeyColour},
      {"k_bytes_into_k_bytes", ExchangeScreen, 63, 18, "Not Valid", kKeyColour},
  };
  // The edges are the frame's own cells, counted from 1 and in the order left, top, right, bottom.
  // A text inside therefore starts no earlier than left + 1 and top + 1.
  struct Box {
    const char* name;
    Image image;
    int left, top, right, bottom;
    // The defaults suit the boxes on light grey. Those of the main screen stand on blue and give
    // their own pair, such as 0x17 for the lit edges and 0x10 for the dark ones.
    uint8_t light = kWhiteOnGrey;
    uint8_t dark = kBlackOnGrey;
  };
  const Box boxes[] = {
      {"main_title", MainScreen, 19, 2, 61, 4, kWhiteOnBlue, 0x10},
      {"main_notice", MainScreen, 6, 20, 74, 22, kWhiteOnBlue, 0x10},
      {"games_button", MainScreen, 19, 10, 29, 12, 0x17, 0x10},
      {"bank_button", MainScreen, 34, 10, 45, 12, 0x17, 0x10},
      {"paths_button", MainScreen, 50, 10, 60, 12, 0x17, 0x10},
      {"exchange_button", MainScreen, 27, 14, 38, 16, 0x17, 0x10},
      {"exit_button", MainScreen, 43, 14, 53, 16, 0x17, 0x10},
      {"games_title", GamesScreen, 20, 2, 56, 4},
      {"games_header", GamesScreen, 1, 5, 17, 7},
      {"minutes_header", GamesScreen, 20, 5, 30, 7},
      {"file_points_header", GamesScreen, 31, 5, 45, 7},
      {"k_bytes_header", GamesScreen, 46, 5, 56, 7},
      {"plays_header", GamesScreen, 59, 5, 80, 7},
      {"game_names", GamesScreen, 1, 8, 17, 19},
      {"minutes_values", GamesScreen, 20, 8, 30, 19},
      {"file_points_values", GamesScreen, 31, 8, 45, 19},
      {"k_bytes_values", GamesScreen, 46, 8, 56, 19},
      {"plays_values", GamesScreen, 64, 8, 74, 19},
      {"bank_title", BankScreen, 2, 2, 26, 4},
      {"bank_minutes_header", BankScreen, 28, 2, 38, 4},
      {"bank_file_points_header", BankScreen, 39, 2, 53, 4},
      {"bank_k_bytes_header", BankScreen, 54, 2, 64, 4},
      {"bank_labels", BankScreen, 2, 5, 26, 12},
      {"bank_minutes_values", BankScreen, 28, 5, 38, 12},
      {"bank_file_points_values", BankScreen, 40, 5, 53, 12},
      {"bank_k_bytes_values", BankScreen, 54, 5, 64, 12},
      {"birthday_label", BankScreen, 2, 13, 26, 15},
      {"birthday_minutes", BankScreen, 28, 13, 38, 15},
      {"birthday_file_points", BankScreen, 40, 13, 53, 15},
      {"birthday_k_bytes", BankScreen, 54, 13, 64, 15},
      {"chips_title", BankScreen, 2, 16, 26, 18},
      {"chip_rate_labels", BankScreen, 2, 19, 33, 23},
      {"chip_rate_values", BankScreen, 35, 19, 45, 23},
      {"paths_title", PathsScreen, 1, 1, 24, 3},
      {"paths_labels", PathsScreen, 1, 4, 25, 11},
      {"paths_text_box", PathsScreen, 27, 4, 80, 11},
      {"exchange_title", ExchangeScreen, 8, 5, 32, 7},
      {"exchange_minutes_header", ExchangeScreen, 34, 5, 44, 7},
      {"exchange_file_points_header", ExchangeScreen, 46, 5, 60, 7},
      {"exchange_k_bytes_header", ExchangeScreen, 62, 5, 72, 7},
      {"max_exchange_label", ExchangeScreen, 8, 8, 32, 10},
      {"max_exchange_minutes", ExchangeScreen, 34, 8, 44, 10},
      {"max_exchange_k_bytes", ExchangeScreen, 62, 8, 72, 10},
      {"rates_labels", ExchangeScreen, 8, 11, 32, 19},
      {"rates_minutes", ExchangeScreen, 34, 11, 44, 19},
      {"rates_file_points", ExchangeScreen, 46, 11, 60, 19},
      {"rates_k_bytes", ExchangeScreen, 62, 11, 72, 19},
  };
  for (const Box& box : boxes) {
    // Only two opposite corners are checked, which fixes all four edges and both frame colours.
    // The box games_title (20, 2, 56, 4) gives games_title_frame_top_left at column 20, row 2 in
    // 0x7F, and games_title_frame_bottom_right at column 56, row 4 in 0x70. The suffixes keep the
    // two names apart.
    spots.push_back({std::string(box.name) + "_frame_top_left", box.image, box.left, box.top,
                     std::string(1, kTopLeft), box.light});
    spots.push_back({std::string(box.name) + "_frame_bottom_right", box.image, box.right,
                     box.bottom, std::string(1, kBottomRight), box.dark});
  }
  return spots;
}

// ValuesIn copies the elements, so the vector may be a temporary. GoogleTest needs the names from
// CaseName to be unique within the suite and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenSpotTest, ::testing::ValuesIn(Spots()), CaseName);

// A text whose place within a box the tables leave open: it stands on its row between the
// columns, with its key letter (if any) in red and the rest blue, or all of it in yellow.
struct Label {
  const char* name;
  Image image;
  int row;
  // Both columns belong to the range searched. Keep it narrow enough that the first match is the
  // one meant: the one-letter text "O" would otherwise be found in any earlier word with that
  // letter.
  int first_column;
  int last_column;
  std::string text;
  // Counted from 0 within the text: 5 in "Max. Account Holdings" is the A, and 18 in "1 Minute
  // = x REd   Chips" is the E. The default -1 matches no position, so the whole text is expected
  // in the label colour.
  int key_index = -1;  // the red letter
  // Takes precedence over key_index, and only the foreground is then checked.
  bool title = false;
  // An int, so that -1 can stand for "not given" beside every possible attribute byte. When given,
  // it overrides both title and key_index.
  int attribute = -1;  // when given, the whole text's attribute
};

void PrintTo(const Label& l, std::ostream* os) { *os << l.name; }

class ScreenLabelTest : public ::testing::TestWithParam<Label> {};

TEST_P(ScreenLabelTest, StandsInItsBoxInItsColours) {
  const Label& l = GetParam();
  LocalScreen painted = Paint(l.image);
  // The + 1 takes in the last column: 3 to 25 reads 23 cells.
  std::string row = painted.TextAt({l.first_column, l.row}, l.last_column - l.first_column + 1);
  size_t found = row.find(l.text);
  // Fatal, because without a match there is no column from which to check the colours.
  ASSERT_NE(found, std::string::npos) << "row " << l.row << ": \"" << row << "\"";
  // Position 0 of the row read is first_column, so a text found at position 2 of a range from
  // column 3 starts in column 5.
  int column = l.first_column + int(found);
  for (int i = 0; i < int(l.text.size()); ++i) {
    uint8_t attribute = painted.At({column + i, l.row}).attribute;
    if (l.attribute >= 0) {
      EXPECT_EQ(int(attribute), l.attribute) << "column " << column + i;
    } else if (l.title) {
      // The mask drops the background, so a title passes on whatever background its box has.
      EXPECT_EQ(attribute & 0x0F, kTitleForeground) << "column " << column + i;
    } else {
      EXPECT_EQ(int(attribute), i == l.key_index ? kKeyColour : kLabelColour)
          << "column " << column + i;
    }
  }
}

// The product line spells out the version, while the version test at the end asks
// ProductAndVersion() for it. A new version therefore needs this text changed along with the
// image.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenLabelTest,
    ::testing::Values(
        Label{"main_title", MainScreen, 3, 20, 60, "Setup Program", -1, false, kWhiteOnBlue},
        Label{"product", MainScreen, 8, 14, 65, "Vantorra v1.00", -1, false, kWhiteOnBlue},
        Label{"leaving_notice", MainScreen, 21, 7, 73,
              "X saves and leaves; Ctrl-C leaves without saving", -1, false, kWhiteOnBlue},
        Label{"own_users_key", MainScreen, 21, 7, 20, "O", -1, false, kLightGreenOnBlue},
        Label{"own_users_entry", MainScreen, 21, 7, 20, "wn Users;", -1, false, kWhiteOnBlue},
        Label{"own_title", OwnScreen, 3, 3, 29, "Own Users  Setup", -1, true},
        Label{"new_users", OwnScreen, 3, 33, 79, "New Users' File Points", 0},
        Label{"own_k_bytes", OwnScreen, 7, 25, 37, "K-Bytes", 0},
        Label{"own_minutes", OwnScreen, 7, 41, 53, "Minutes", 0},
        Label{"own_file_points", OwnScreen, 7, 57, 69, "File Points", 0},
        Label{"lowest_band", OwnScreen, 10, 3, 21, "1  Level   0-9", 0},
        Label{"top_band", OwnScreen, 16, 3, 21, "7  Level 255", 0},
        Label{"games_title", GamesScreen, 3, 21, 55, "Maximum Winnings", -1, true},
        Label{"games_header", GamesScreen, 6, 2, 16, "Games"},
        Label{"bank_title", BankScreen, 3, 3, 25, "Bank  Setup", -1, true},
        Label{"bank_minutes", BankScreen, 3, 29, 37, "Minutes", 0},
        Label{"bank_file_points", BankScreen, 3, 40, 52, "File Points", 0},
        Label{"bank_k_bytes", BankScreen, 3, 55, 63, "K-Bytes", 0},
        Label{"max_account", BankScreen, 6, 3, 25, "Max. Account Holdings", 5},
        Label{"max_withdraw", BankScreen, 7, 3, 25, "Max. Withdraw Per Day", 5},
        Label{"max_deposit", BankScreen, 8, 3, 25, "Max. Deposit  Per Day", 5},
        Label{"interest", BankScreen, 9, 3, 25, "Monthly Interest Rate", 8},
        Label{"max_loan", BankScreen, 10, 3, 25, "Max. Loan Allowed", 5},
        Label{"loan_ratio", BankScreen, 11, 3, 25, "Loan Ratio 1/x", 5},
        Label{"birthday", BankScreen, 14, 3, 25, "BirthDay Gift", 0},
        Label{"chips_title", BankScreen, 17, 3, 25, "Chips Setup", -1, true},
        Label{"red_chips", BankScreen, 20, 3, 32, "1 Minute     = x REd   Chips", 18},
        Label{"blue_chips", BankScreen, 21, 3, 32, "1 File Point = x BlUe  Chips", 19},
        Label{"green_chips", BankScreen, 22, 3, 32, "1 K-Byte     = x Green Chips", 17},
        Label{"paths_title", PathsScreen, 2, 2, 23, "Files Paths", -1, true},
        Label{"exchange_title", ExchangeScreen, 6, 9, 31, "Current Exchange Rate", -1, true},
        Label{"into_minutes", ExchangeScreen, 6, 35, 43, "Minutes"},
        Label{"into_file_points", ExchangeScreen, 6, 47, 59, "File Points"},
        Label{"into_k_bytes", ExchangeScreen, 6, 63, 71, "K-Bytes"},
        Label{"max_exchange", ExchangeScreen, 9, 9, 31, "Max. Exchange Allowed", 5},
        Label{"from_minutes", ExchangeScreen, 12, 9, 31, "Minutes", 0},
        Label{"from_file_points", ExchangeScreen, 15, 9, 31, "File  Points", 0},
        Label{"from_k_bytes", ExchangeScreen, 18, 9, 31, "K-Bytes", 0}),
    CaseName);

// The rows an image covers; the rows below keep what the screen had.
struct Coverage {
  const char* name;
  Image image;
  // Rows 1 to this one must be painted across all 80 columns, and the rows after it not at all.
  int last_row;
};

void PrintTo(const Coverage& c, std::ostream* os) { *os << c.name; }

class ScreenCoverageTest : public ::testing::TestWithParam<Coverage> {};

// Looks at all 2000 cells and checks both directions: a gap within the image's rows fails, and so
// does a cell painted below them. For the paths screen, row 11 must be painted and row 12 must
// not.
TEST_P(ScreenCoverageTest, PaintsItsRowsOnly) {
  const Coverage& c = GetParam();
  LocalScreen painted = Paint(c.image);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      bool painted_cell = !(painted.At({column, row}) == kUntouched);
      // Fatal, so an image with a wrong height stops at its first bad cell instead of reporting
      // hundreds.
      ASSERT_EQ(painted_cell, row <= c.last_row) << "column " << column << ", row " << row;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenCoverageTest,
                         ::testing::Values(Coverage{"main", MainScreen, 24},
                                           Coverage{"games", GamesScreen, 24},
                                           Coverage{"bank", BankScreen, 24},
                                           Coverage{"paths", PathsScreen, 11},
                                           Coverage{"exchange", ExchangeScreen, 24}),
                         CaseName);

// The editor screens are light grey but for the insides of their title boxes.
TEST(ScreenBackground, EditorScreensAreLightGreyOutsideTheirTitles) {
  // The edges of the title's frame, as in the box table. The frame itself is still expected on
  // light grey; just the cells strictly inside it are exempt.
  struct Title {
    Image image;
    int left, top, right, bottom;
  };
  for (const Title& t : {Title{GamesScreen, 20, 2, 56, 4}, Title{BankScreen, 2, 2, 26, 4},
                         Title{PathsScreen, 1, 1, 24, 3}, Title{ExchangeScreen, 8, 5, 32, 7}}) {
    LocalScreen painted = Paint(t.image);
    // The paths image ends at row 11. Below it stands the filler, whose background is 4 and would
    // fail the check.
    int last_row = t.image == PathsScreen ? 11 : 24;
    for (int row = 1; row <= last_row; ++row) {
      for (int column = 1; column <= 80; ++column) {
        // Strict comparisons leave the frame in the check: for the games title, columns 21 to 55
        // of row 3 are skipped.
        bool in_title = column > t.left && column < t.right && row > t.top && row < t.bottom;
        // The bank screen has a second title box, with its frame from column 2, row 16 to column
        // 26, row 18; this is its inside.
        bool in_chips_title = t.image == BankScreen && column > 2 && column < 26 && row == 17;
        if (in_title || in_chips_title) continue;
        // The shift keeps all four high bits, so a cell with the top bit set, such as 0xF0, gives
        // 15 and fails too.
        ASSERT_EQ(painted.At({column, row}).attribute >> 4, 7) << column << ", " << row;
      }
    }
  }
}

// Rows of the main screen outside the title, the panel and the notice are all shade.
TEST(ScreenBackground, MainScreenIsShadedAroundItsBoxes) {
  LocalScreen painted = Paint(MainScreen);
  // What remains of rows 1 to 24 once the title (2-4), the panel (7-17) and the notice (20-22) are
  // taken out. Row 25 is not part of the image.
  for (int row : {1, 5, 6, 18, 19, 23, 24}) {
    EXPECT_EQ(painted.TextAt({1, row}, 80), std::string(80, '\xb0')) << "row " << row;
    // The glyphs are compared across the whole row, the attribute at one column in the middle.
    EXPECT_EQ(painted.At({40, row}).attribute, kWhiteOnBlue);
  }
}

// The image carries the version as text of its own: it is made again from main.screen whenever
// the programs' version changes.
TEST(ScreenVersion, MainScreenShowsTheVersionOfThePrograms) {
  LocalScreen painted = Paint(MainScreen);
  // Searches columns 14 to 65, the inside of the panel, so the text may be centred differently
  // when its length changes.
  EXPECT_NE(painted.TextAt({14, 8}, 52).find(ProductAndVersion()), std::string::npos)
      << painted.TextAt({14, 8}, 52);
}

}  // namespace
}  // namespace vtr::testing

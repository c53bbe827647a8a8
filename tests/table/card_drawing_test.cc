/*
 * Compares card faces, the card back, the empty place and the row frame with expected pictures of
 * characters and inks. The views take in some surrounding junk, so a drawing that spills over its
 * edge shows up. The faces run through one parameterised test. Another test reads the bytes sent
 * to the terminal, since different colour codes could leave the same picture on the screen.
 */
#include "table/card_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/table_fixture.h"

namespace vtr::testing {
namespace {

// Each drawing alone over a screen of junk, compared cell for cell with its picture.
class CardDrawingTest : public TableFixture {
 protected:
  // Runs before the face cases too, because CardFaceTest derives from this class.
  void SetUp() override { FillWithJunk(console); }
};

// One face to draw; picture and inks both cover the 7 by 5 card plus one cell all round, so seven
// rows of nine cells.
struct FaceCase {
  const char* name;
  CardSuit suit;
  CardRank rank;
  std::vector<std::string> picture;
  std::vector<std::string> inks;
};

// GoogleTest finds this overload when it prints a parameter, so a failure names the card instead
// of dumping bytes.
void PrintTo(const FaceCase& c, std::ostream* out) { *out << c.name; }

// The edges in bright white and black, the rank and the symbol in the suit's colour.
const std::vector<std::string> kRedFaceInks = {"~~~~~~~~~", "~WWWWWWK~", "~WRRRRRK~", "~WWWRRRK~",
                                               "~WWWWRRK~", "~WKKKKKK~", "~~~~~~~~~"};
const std::vector<std::string> kBlackFaceInks = {"~~~~~~~~~", "~WWWWWWK~", "~WKKKKKK~", "~WWWKKKK~",
                                                 "~WWWWKKK~", "~WKKKKKK~", "~~~~~~~~~"};

class CardFaceTest : public CardDrawingTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(CardFaceTest, RankTopLeftAndBottomRightSuitInTheMiddle) {
  const FaceCase& c = GetParam();
  DrawCardFace(door, {20, 8}, c.suit, c.rank);
  EXPECT_TRUE(Shows({19, 7}, c.picture, c.inks));
}

// The ten is the case with a two-character rank: it starts in the same cell as the others at the
// top and ends in the same cell at the bottom. The lambda makes name the test's suffix, so names
// must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Faces, CardFaceTest,
    ::testing::Values(FaceCase{.name = "AceOfHearts",
                               .suit = kHearts,
                               .rank = kAce,
                               .picture = {"#########", "#┌─────┐#", "#│A    │#", "#│  ♥  │#",
                                           "#│    A│#", "#└─────┘#", "#########"},
                               .inks = kRedFaceInks},
                      FaceCase{.name = "TenOfDiamonds",
                               .suit = kDiamonds,
                               .rank = 10,
                               .picture = {"#########", "#┌─────┐#", "#│10   │#", "#│  ♦  │#",
                                           "#│   10│#", "#└─────┘#", "#########"},
                               .inks = kRedFaceInks},
                      FaceCase{.name = "KingOfClubs",
                               .suit = kClubs,
                               .rank = kKing,
                               .picture = {"#########", "#┌─────┐#", "#│K    │#", "#│  ♣  │#",
                                           "#│    K│#", "#└─────┘#", "#########"},
                               .inks = kBlackFaceInks},
                      FaceCase{.name = "QueenOfSpades",
                               .suit = kSpades,
                               .rank = kQueen,
                               .picture = {"#########", "#┌─────┐#", "#│Q    │#", "#│  ♠  │#",
                                           "#│    Q│#", "#└─────┘#", "#########"},
                               .inks = kBlackFaceInks},
                      FaceCase{.name = "JackOfHearts",
                               .suit = kHearts,
                               .rank = kJack,
                               .picture = {"#########", "#┌─────┐#", "#│J    │#", "#│  ♥  │#",
                                           "#│    J│#", "#└─────┘#", "#########"},
                               .inks = kRedFaceInks}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardDrawingTest, TheFaceIsWrittenAsFiveLinesWithTheirOwnColourCodes) {
  // Output captured earlier is dropped, so a match can only come from this card.
  terminal.ClearOutput();
  DrawCardFace(door, {20, 8}, kHearts, kAce);
  console.Flush();
  const std::string& output = terminal.output();
  for (const char* line : {"\x1b[0;1;47m\xda\xc4\xc4\xc4\xc4\xc4\x1b[0;30;47m\xbf\x1b[40m",
                           "\x1b[1;37;47m\xb3\x1b[0;31;47m"
                           "A    \x1b[30m\xb3\x1b[40m",
                           "\x1b[1;37;47m\xb3  \x1b[0;31;47m\x03  \x1b[30m\xb3\x1b[40m",
                           "\x1b[1;37;47m\xb3   \x1b[0;31;47m A\x1b[30m\xb3\x1b[40m",
                           "\x1b[1;37;47m\xc0\x1b[0;30;47m\xc4\xc4\xc4\xc4\xc4\xd9\x1b[40m"}) {
    // The lines are looked up one by one, so neither their order nor the cursor moves between them
    // are checked.
    EXPECT_NE(output.find(line), std::string::npos) << line;
  }
}

TEST_F(CardDrawingTest, TheBackCarriesTheInitialsOnADiagonal) {
  DrawCardBack(door, {74, 3});
  // A card at column 74 ends in column 80, the last on the screen, so the view has junk to the
  // left and below but none to the right.
  EXPECT_TRUE(Shows({73, 3},
                    {"#┌─────┐", "#│V    │", "#│  T  │", "#│    R│", "#└─────┘", "########"},
                    {"~WWWWWWK", "~WBBBBBK", "~WBBBBBK", "~WBBBBBK", "~WKKKKKK", "~~~~~~~~"}));
}

TEST_F(CardDrawingTest, AnEmptyPlaceIsABlueOutline) {
  // The blanks between the corners are written as well: they replace the junk and carry the blue
  // ink.
  DrawEmptyCardPlace(door, {5, 17});
  EXPECT_TRUE(Shows(
      {4, 16},
      {"#########", "#┌     ┐#", "#       #", "#       #", "#       #", "#└     ┘#", "#########"},
      {"~~~~~~~~~", "~BBBBBBB~", "~BBBBBBB~", "~BBBBBBB~", "~BBBBBBB~", "~BBBBBBB~", "~~~~~~~~~"}));
}

TEST_F(CardDrawingTest, ARowFrameMarksTheCornersOfFivePlacesAndIsErasedAgain) {
  DrawCardRowFrame(door, {46, 5});
  const std::string top = Repeat("┌     ┐", 5);
  const std::string bottom = Repeat("└     ┘", 5);
  // Five places of 7 cells make 35 columns, 46 to 80; the views are 36 wide because they start at
  // the junk in column 45.
  const std::string blue(35, 'B');
  const std::string untouched(36, '#');
  const std::string junk(36, '~');
  EXPECT_TRUE(Shows({45, 5}, {"#" + top, untouched, untouched, untouched, "#" + bottom},
                    {"~" + blue, junk, junk, junk, "~" + blue}));

  // Erasing writes blanks over rows 5 and 9 and does not bring the junk back; row 7 between them
  // must still hold it.
  EraseCardRowFrame(door, {46, 5});
  EXPECT_EQ(Text({46, 5}, 35), std::string(35, ' '));
  EXPECT_EQ(Text({46, 9}, 35), std::string(35, ' '));
  EXPECT_EQ(AttributeAt({46, 5}), Attribute(0, 7));
  EXPECT_EQ(AttributeAt({80, 9}), Attribute(1, 7));
  EXPECT_EQ(CellAt({46, 7}), kJunk);
}

}  // namespace
}  // namespace vtr::testing

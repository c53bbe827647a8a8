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
  void SetUp() override { FillWithJunk(console); }
  void ExpectPictureAt(int column, int row, const std::vector<std::string>& picture,
                       const std::vector<std::string>& inks) {
    ExpectPicture(screen(), column, row, picture, inks);
  }
};

struct FaceCase {
  const char* name;
  CardSuit suit;
  CardRank rank;
  std::vector<std::string> picture;
  std::vector<std::string> inks;
};

void PrintTo(const FaceCase& c, std::ostream* out) { *out << c.name; }

// The edges in bright white and black, the rank and the symbol in the suit's colour.
const std::vector<std::string> kRedFaceInks = {".........", ".WWWWWWK.", ".WRRRRRK.", ".WWWRRRK.",
                                               ".WWWWRRK.", ".WKKKKKK.", "........."};
const std::vector<std::string> kBlackFaceInks = {".........", ".WWWWWWK.", ".WKKKKKK.", ".WWWKKKK.",
                                                 ".WWWWKKK.", ".WKKKKKK.", "........."};

class CardFaceTest : public CardDrawingTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(CardFaceTest, RankTopLeftAndBottomRightSuitInTheMiddle) {
  const FaceCase& c = GetParam();
  DrawCardFace(door, 20, 8, c.suit, c.rank);
  ExpectPictureAt(19, 7, c.picture, c.inks);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, CardFaceTest,
    ::testing::Values(FaceCase{.name = "AceOfHearts",
                               .suit = kHearts,
                               .rank = kAce,
                               .picture = {"~~~~~~~~~", "~<=====>~", "~!A    !~", "~!  \x03  !~",
                                           "~!    A!~", "~[=====]~", "~~~~~~~~~"},
                               .inks = kRedFaceInks},
                      FaceCase{.name = "TenOfDiamonds",
                               .suit = kDiamonds,
                               .rank = 10,
                               .picture = {"~~~~~~~~~", "~<=====>~", "~!10   !~", "~!  \x04  !~",
                                           "~!   10!~", "~[=====]~", "~~~~~~~~~"},
                               .inks = kRedFaceInks},
                      FaceCase{.name = "KingOfClubs",
                               .suit = kClubs,
                               .rank = kKing,
                               .picture = {"~~~~~~~~~", "~<=====>~", "~!K    !~", "~!  \x05  !~",
                                           "~!    K!~", "~[=====]~", "~~~~~~~~~"},
                               .inks = kBlackFaceInks},
                      FaceCase{.name = "QueenOfSpades",
                               .suit = kSpades,
                               .rank = kQueen,
                               .picture = {"~~~~~~~~~", "~<=====>~", "~!Q    !~", "~!  \x06  !~",
                                           "~!    Q!~", "~[=====]~", "~~~~~~~~~"},
                               .inks = kBlackFaceInks},
                      FaceCase{.name = "JackOfHearts",
                               .suit = kHearts,
                               .rank = kJack,
                               .picture = {"~~~~~~~~~", "~<=====>~", "~!J    !~", "~!  \x03  !~",
                                           "~!    J!~", "~[=====]~", "~~~~~~~~~"},
                               .inks = kRedFaceInks}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardDrawingTest, TheFaceIsWrittenAsFiveLinesWithTheirOwnColourCodes) {
  terminal.ClearOutput();
  DrawCardFace(door, 20, 8, kHearts, kAce);
  console.Flush();
  const std::string& output = terminal.output();
  for (const char* line : {"\x1b[0;1;47m\xda\xc4\xc4\xc4\xc4\xc4\x1b[0;30;47m\xbf\x1b[40m",
                           "\x1b[1;37;47m\xb3\x1b[0;31;47m"
                           "A    \x1b[30m\xb3\x1b[40m",
                           "\x1b[1;37;47m\xb3  \x1b[0;31;47m\x03  \x1b[30m\xb3\x1b[40m",
                           "\x1b[1;37;47m\xb3   \x1b[0;31;47m A\x1b[30m\xb3\x1b[40m",
                           "\x1b[1;37;47m\xc0\x1b[0;30;47m\xc4\xc4\xc4\xc4\xc4\xd9\x1b[40m"}) {
    EXPECT_NE(output.find(line), std::string::npos) << line;
  }
}

TEST_F(CardDrawingTest, TheBackCarriesTheInitialsOnADiagonal) {
  DrawCardBack(door, 74, 3);
  ExpectPictureAt(73, 3, {"~<=====>", "~!V    !", "~!  T  !", "~!    R!", "~[=====]", "~~~~~~~~"},
                  {".WWWWWWK", ".WBBBBBK", ".WBBBBBK", ".WBBBBBK", ".WKKKKKK", "........"});
}

TEST_F(CardDrawingTest, AnEmptyPlaceIsABlueOutline) {
  DrawEmptyCardPlace(door, 5, 17);
  ExpectPictureAt(
      4, 16,
      {"~~~~~~~~~", "~<     >~", "~       ~", "~       ~", "~       ~", "~[     ]~", "~~~~~~~~~"},
      {".........", ".BBBBBBB.", ".BBBBBBB.", ".BBBBBBB.", ".BBBBBBB.", ".BBBBBBB.", "........."});
}

TEST_F(CardDrawingTest, ARowFrameMarksTheCornersOfFivePlacesAndIsErasedAgain) {
  DrawCardRowFrame(door, 46, 5);
  const std::string top = "<     ><     ><     ><     ><     >";
  const std::string bottom = "[     ][     ][     ][     ][     ]";
  const std::string blue(35, 'B');
  const std::string untouched(36, '~');
  const std::string no_ink(36, '.');
  ExpectPictureAt(45, 5, {"~" + top, untouched, untouched, untouched, "~" + bottom},
                  {"." + blue, no_ink, no_ink, no_ink, "." + blue});

  EraseCardRowFrame(door, 46, 5);
  EXPECT_EQ(Text(46, 5, 35), std::string(35, ' '));
  EXPECT_EQ(Text(46, 9, 35), std::string(35, ' '));
  EXPECT_EQ(AttributeAt(46, 5), Attribute(0, 7));
  EXPECT_EQ(AttributeAt(80, 9), Attribute(1, 7));
  EXPECT_EQ(CellAt(46, 7), kJunk);
}

}  // namespace
}  // namespace vtr::testing

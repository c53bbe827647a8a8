#include "support/screen_picture.h"

#include <gtest/gtest.h>

namespace vtr::testing {

namespace {

uint8_t Cp437Of(char stand_in) {
  switch (stand_in) {
    case '<':
      return 0xda;
    case '>':
      return 0xbf;
    case '[':
      return 0xc0;
    case ']':
      return 0xd9;
    case '=':
      return 0xc4;
    case '!':
      return 0xb3;
    case '(':
      return 0xc3;
    case ')':
      return 0xb4;
    default:
      return static_cast<uint8_t>(stand_in);
  }
}

uint8_t AttributeOf(char ink) {
  switch (ink) {
    case 'W':
      return Attribute(15, 7);
    case 'K':
      return Attribute(0, 7);
    case 'Y':
      return Attribute(14, 7);
    case 'R':
      return Attribute(4, 7);
    case 'B':
      return Attribute(1, 7);
    case 'G':
      return Attribute(10, 7);
    case 'D':
      return Attribute(8, 7);
  }
  ADD_FAILURE() << "no ink " << ink;
  return 0;
}

}  // namespace

void FillWithJunk(Console& console) {
  for (int row = 1; row <= ShadowScreen::kRows; ++row) {
    console.PutCells(1, row, std::string(ShadowScreen::kColumns, kJunk.character), kJunk.attribute);
  }
}

void ExpectPicture(const ShadowScreen& screen, int column, int row,
                   const std::vector<std::string>& picture, const std::vector<std::string>& inks) {
  ASSERT_EQ(picture.size(), inks.size());
  for (size_t line = 0; line < picture.size(); ++line) {
    ASSERT_EQ(picture[line].size(), inks[line].size()) << "line " << line;
    for (size_t offset = 0; offset < picture[line].size(); ++offset) {
      const int at_column = column + static_cast<int>(offset);
      const int at_row = row + static_cast<int>(line);
      const char stand_in = picture[line][offset];
      const char ink = inks[line][offset];
      const Cell cell = screen.At(at_column, at_row);
      const std::string where = "column " + std::to_string(at_column) + ", row " +
                                std::to_string(at_row) + "\n" + screen.Dump();
      if (stand_in == '~') {
        EXPECT_EQ(cell, kJunk) << where;
      } else if (stand_in == ' ' && ink == '.') {
        EXPECT_EQ(cell.character, ' ') << where;
        EXPECT_EQ(cell.attribute >> 4, 7) << where;
      } else {
        EXPECT_EQ(cell, (Cell{Cp437Of(stand_in), AttributeOf(ink)})) << where;
      }
    }
  }
}

}  // namespace vtr::testing

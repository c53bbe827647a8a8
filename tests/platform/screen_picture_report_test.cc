// A screen comparison that fails shows both screens as pictures a UTF-8 terminal shows readably,
// with the cells that differ marked.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/screen_picture.h"

namespace vtr::testing {
namespace {

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The line that follows `line` in `lines`, after the first line equal to `heading`.
std::string LineAfter(const std::vector<std::string>& lines, const std::string& heading_start,
                      const std::string& line_start) {
  bool in_section = false;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].starts_with(heading_start)) in_section = true;
    if (in_section && lines[i].starts_with(line_start)) return lines[i + 1];
  }
  return "";
}

std::string PictureLine(const std::vector<std::string>& lines, const std::string& heading_start,
                        const std::string& line_start) {
  bool in_section = false;
  for (const std::string& line : lines) {
    if (line.starts_with(heading_start)) in_section = true;
    if (in_section && line.starts_with(line_start)) return line;
  }
  return "";
}

TEST(ScreenPictureReport, ShowsBothScreensInUnicodeAndMarksTheCellsThatDiffer) {
  ShadowScreen screen;
  // Code page 437: 0xDA 0xC4 0xBF is a box's top line; row 3 from column 5 shows "┌X┐", and row 4
  // "ab" in red where the picture wants light grey.
  screen.Feed(
      "\x1b[3;5H\xda"
      "X"
      "\xbf"
      "\x1b[4;1H\x1b[0;31mab");
  ScreenPicture expected;
  expected.Put({5, 3}, "┌─┐", 7, 0).Put({1, 4}, "ab", 7, 0);

  const ::testing::AssertionResult result = expected.Matches(screen);
  ASSERT_FALSE(result);
  const std::vector<std::string> lines = LinesOf(result.message());
  const std::string open = "\u00b7";  // what the expected picture shows where it holds no cell
  std::string open_run;
  for (int i = 0; i < 4; ++i) open_run += open;

  // Row 3, expected: four open cells, the box line, then open cells to the end (80 in all).
  const std::string expected_row = PictureLine(lines, "expected", "  3 |");
  EXPECT_TRUE(expected_row.starts_with("  3 |" + open_run + "┌─┐" + open)) << expected_row;
  // Row 3, shown: the glyphs of the shadow screen in UTF-8, blanks as blanks.
  const std::string shown_row = PictureLine(lines, "shown", "  3 |");
  EXPECT_EQ(shown_row, "  3 |    ┌X┐" + std::string(73, ' ') + "|");
  // Under it, one mark under column 6 only; under row 4, marks under columns 1 and 2 (the colour
  // differs there, not the letters).
  EXPECT_EQ(LineAfter(lines, "shown", "  3 |"), "    |     ^" + std::string(74, ' ') + "|");
  EXPECT_EQ(LineAfter(lines, "shown", "  4 |"), "    |^^" + std::string(78, ' ') + "|");
  EXPECT_EQ(LineAfter(lines, "expected", "  3 |"), "    |     ^" + std::string(74, ' ') + "|");
  // Rows without a difference carry no mark line.
  EXPECT_TRUE(LineAfter(lines, "shown", "  2 |").starts_with("  3 |"));
  // All 25 rows of each screen.
  EXPECT_TRUE(PictureLine(lines, "shown", " 25 |").ends_with("|"));
}

}  // namespace
}  // namespace vtr::testing

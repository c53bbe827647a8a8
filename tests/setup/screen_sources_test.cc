// The authoring tool of the setup screens: readable sources in, crunched images out.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "crunch/crunch.h"
#include "crunch/screen_source.h"
#include "setup/crunched_screen.h"
#include "setup_fixture.h"

namespace vtr {
namespace {

// ReadText is given paths below this root, so the screen sources and the generated file are both
// found in the source tree.
const std::filesystem::path kSourceDir = VANTORRA_SOURCE_DIR;

// A file that cannot be opened gives an empty string and no error, so a caller that needs the file
// must check for that.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The screen starts out filled with '.' in 0x42, so a cell the image fails to paint shows up as a
// difference instead of passing as a blank. `cells` may be at most 2000, the size of the array.
std::vector<Cell> PaintedBack(const std::vector<uint8_t>& image, size_t cells) {
  std::array<Cell, 80 * 25> screen;
  screen.fill(Cell{'.', 0x42});
  DrawCrunchedScreen(image, screen);
  return {screen.begin(), screen.begin() + cells};
}

TEST(ScreenSources, TheProgramsImagesAreBuiltFromTheSources) {
  std::vector<NamedImage> images;
  for (const char* name : {"bank", "exchange", "games", "main", "own", "paths"}) {
    std::string source =
        ReadText(kSourceDir / "src/setup/screens" / (std::string(name) + ".screen"));
    // A source that could not be read is empty too; stopping here names the screen instead of
    // leaving a puzzling parse or comparison failure.
    ASSERT_FALSE(source.empty()) << name;
    images.push_back({name, CrunchCells(ParseScreenSource(source).cells)});
  }
  // The whole text is compared, so an edit that changes a screen's image fails here until
  // screen_images.cc is generated again.
  EXPECT_EQ(ImagesSourceFile(images), ReadText(kSourceDir / "src/setup/screen_images.cc"))
      << "src/setup/screen_images.cc is not what vantorra-crunch makes of the screen sources";
}

TEST(ScreenSources, EveryScreenPaintsBackCellForCell) {
  for (const char* name : {"bank", "exchange", "games", "main", "own", "paths"}) {
    ScreenSource screen = ParseScreenSource(
        ReadText(kSourceDir / "src/setup/screens" / (std::string(name) + ".screen")));
    EXPECT_EQ(PaintedBack(CrunchCells(screen.cells), screen.cells.size()), screen.cells) << name;
  }
}

TEST(CrunchCells, RunsBlinkAndControlGlyphsPaintBack) {
  std::vector<Cell> cells;
  cells.insert(cells.end(), 300, Cell{'=', 0x1E});  // longer than one run code takes
  cells.push_back(Cell{' ', 0x1E});                 // one blank
  // 0x9E is 0x1E with the top bit set, so only blinking changes between these blanks and the one
  // before.
  cells.insert(cells.end(), 2, Cell{' ', 0x9E});    // two blanks, blinking
  cells.insert(cells.end(), 3, Cell{3, 0x9E});      // a glyph below 32 cannot stand alone
  // From 0x9E to 0x0E the foreground stays 14, while blinking and the background both have to be
  // switched off.
  cells.push_back(Cell{'a', 0x0E});
  cells.insert(cells.end(), 2, Cell{'b', 0x70});
  cells.push_back(Cell{0, 0x00});
  EXPECT_EQ(PaintedBack(CrunchCells(cells), cells.size()), cells);
}

TEST(CrunchCells, CodesOnlyWhatChanges) {
  std::vector<Cell> cells(80, Cell{' ', 0x17});
  // Attribute 0x17 is foreground 7 on background 1, coded once as 7 and 17. The 80 blanks follow
  // as 25 and 79, a count one less than the length of the run.
  EXPECT_EQ(CrunchCells(cells), (std::vector<uint8_t>{7, 17, 25, 79}));
}

struct SourceErrorCase {
  const char* name;
  std::string source;
  std::string message;  // part of the error
};

void PrintTo(const SourceErrorCase& c, std::ostream* os) { *os << c.name; }

class ScreenSourceErrorTest : public ::testing::TestWithParam<SourceErrorCase> {};

TEST_P(ScreenSourceErrorTest, IsRefusedWithItsLine) {
  const SourceErrorCase& c = GetParam();
  // Only ScreenSourceError is caught; an exception of another type leaves the body, and the test
  // framework reports it as a failure.
  try {
    ParseScreenSource(c.source);
    FAIL() << "accepted";
  } catch (const ScreenSourceError& error) {
    EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
  }
}

// The columns in the messages follow from the sources: a fill of 1-79 leaves column 80 bare, and
// "abc" from column 79 takes 79, 80 and 81, one past the row.
INSTANTIATE_TEST_SUITE_P(
    Sources, ScreenSourceErrorTest,
    ::testing::Values(
        SourceErrorCase{"unpainted_cell", "rows 1\ncolour c 7 0\nfill 1 1-79 \" \" c\n",
                        "column 80, row 1 is not painted"},
        SourceErrorCase{"unknown_colour", "rows 1\nfill 1 1-80 \" \" grey\n",
                        "line 2: no colour is named 'grey'"},
        SourceErrorCase{"rows_first", "# a screen\nfill 1 1 \" \" c\n", "line 2"},
        SourceErrorCase{"off_the_screen", "rows 2\ncolour c 7 0\nfill 3 1 \" \" c\n",
                        "not a range within 1-2"},
        SourceErrorCase{"text_past_the_row", "rows 1\ncolour c 7 0\ntext 1 79 c \"abc\"\n",
                        "column 81, row 1 is off the screen"},
        SourceErrorCase{"glyph_not_in_code_page", "rows 1\ncolour c 7 0\nfill 1 1 \"€\" c\n",
                        "not in code page 437"}),
    vtr::testing::CaseName);

TEST(ScreenSources, TextsAndGlyphsAreCodePage437) {
  // Six characters must become six bytes, although five of them would not all be single bytes in
  // UTF-8.
  EXPECT_EQ(Cp437FromUtf8("7½ ░┌┘"), "7\xab \xb0\xda\xd9");
}

}  // namespace
}  // namespace vtr

#include "info/about_screen.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "support/printers.h"
#include "support/screen_picture.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

std::string Shade(int count) { return Repeat("░", count); }
std::string Blanks(int count) { return std::string(size_t(count), ' '); }
std::string Line(int count) { return Repeat("─", count); }

// A part of a row: its characters and the one ink they are all in.
struct Piece {
  std::string text;
  char ink;
};

// A full row of 80 cells from its pieces. Inks: B the white-on-blue shade, . the dark shadow
// (the shade in light grey on black), e light grey on blue (boxes and the panel).
void FullRow(ScreenPicture& expected, int row, std::initializer_list<Piece> pieces) {
  std::string text, inks;
  for (const Piece& piece : pieces) {
    text += piece.text;
    inks += std::string(Cp437(piece.text).size(), piece.ink);
  }
  ASSERT_EQ(inks.size(), 80u) << "row " << row;
  expected.Row(row, text, inks);
}

class AboutScreenTest : public VisitFixture {};

TEST_F(AboutScreenTest, TwentyThreeFullRowsUnderTheTitleBar) {
  terminal.Keys("x\x1b\r");
  EXPECT_EQ(ShowAbout(visit), CommandResult::RedrawMenu());
  EXPECT_TRUE(terminal.script_done()) << "the screen stays until Enter";

  ScreenPicture expected = ClearedScreen();
  expected.TitleBar();
  // The "About V.T.R." box, columns 19 to 61, its shadow one column right and one row down.
  FullRow(expected, 2, {{Shade(18), 'B'}, {"┌" + Line(41) + "┐", 'e'}, {Shade(19), 'B'}});
  FullRow(expected, 3,
          {{Shade(18), 'B'},
           {"│" + Blanks(14), 'e'},
           {"About V.T.R.", 'B'},
           {Blanks(15) + "│", 'e'},
           {"░", '.'},
           {Shade(18), 'B'}});
  FullRow(expected, 4,
          {{Shade(18), 'B'}, {"└" + Line(41) + "┘", 'e'}, {"░", '.'}, {Shade(18), 'B'}});
  FullRow(expected, 5, {{Shade(19), 'B'}, {Shade(43), '.'}, {Shade(18), 'B'}});
  FullRow(expected, 6, {{Shade(80), 'B'}});
  // The panel, columns 14 to 66, framed by half blocks.
  FullRow(expected, 7, {{Shade(13), 'B'}, {Repeat("▄", 53), 'e'}, {Shade(14), 'B'}});
  auto panel_row = [&](Position at, const std::string& text, char ink) {
    const int before = at.column - 15;
    const int after = 51 - before - int(text.size());
    FullRow(expected, at.row,
            {{Shade(13), 'B'},
             {"▌" + Blanks(before), 'e'},
             {text, ink},
             {Blanks(after) + "▐", 'e'},
             {"░", '.'},
             {Shade(13), 'B'}});
  };
  panel_row({26, 8}, "Vantorra v1.00", 'B');
  panel_row({15, 9}, "", 'e');
  panel_row({18, 10}, "Its documentation is the file README.md at the", 'a');
  panel_row({18, 11}, "top of the Vantorra project.", 'a');
  for (int row = 12; row <= 16; ++row) panel_row({15, row}, "", 'e');
  FullRow(expected, 17, {{Shade(13), 'B'}, {Repeat("▀", 53), 'e'}, {"░", '.'}, {Shade(13), 'B'}});
  FullRow(expected, 18, {{Shade(14), 'B'}, {Shade(53), '.'}, {Shade(13), 'B'}});
  FullRow(expected, 19, {{Shade(80), 'B'}});
  // The copyright box, columns 6 to 74.
  FullRow(expected, 20, {{Shade(5), 'B'}, {"┌" + Line(67) + "┐", 'e'}, {Shade(6), 'B'}});
  FullRow(expected, 21,
          {{Shade(5), 'B'},
           {"│" + Blanks(12), 'e'},
           {"Copyright (c) 2026 The Vantorra developers", 'g'},
           {Blanks(13) + "│", 'e'},
           {"░", '.'},
           {Shade(5), 'B'}});
  FullRow(expected, 22,
          {{Shade(5), 'B'}, {"└" + Line(67) + "┘", 'e'}, {"░", '.'}, {Shade(5), 'B'}});
  FullRow(expected, 23, {{Shade(6), 'B'}, {Shade(69), '.'}, {Shade(5), 'B'}});
  FullRow(expected, 24, {{Shade(27), 'B'}, {" Press Enter To Continue ", 'y'}, {Shade(28), 'B'}});
  EXPECT_TRUE(expected.Matches(screen()));
}

TEST_F(AboutScreenTest, TheRowsAreWrittenWithoutLineEndsAndNothingScrolls) {
  terminal.Keys("\r");
  ShowAbout(visit);
  EXPECT_EQ(Output().find("\r\n"), std::string::npos) << "each full row wraps by itself";
  EXPECT_EQ(console.cursor(), (Position{1, 25}));
  EXPECT_EQ(Text({24, 1}, 14), "Vantorra v1.00") << "the title bar is still on row 1";
  EXPECT_EQ(screen().RowText(25), std::string(80, ' '));
}

}  // namespace
}  // namespace vtr::testing

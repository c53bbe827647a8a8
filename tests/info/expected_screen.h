#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "platform/shadow_screen.h"

namespace vtr::testing {

// The screen a test expects, drawn as text. Each row is given as its characters (UTF-8: box
// characters, shades and blocks as code page 437 shows them) and, under them, one ink letter per
// column; cells past the end of a row are blanks on black.
//
// Ink letters, foreground on background:
//   on black:  n green, c cyan, . light grey, d dark grey, G light green, C light cyan,
//              Y yellow, W white
//   on blue:   b black, e light grey, g light green, a light cyan, y yellow, B white
//   on red:    - light grey, q yellow, r white
class ExpectedScreen {
 public:
  ExpectedScreen& Row(int row, std::string_view utf8_text, std::string_view inks);

  // Rows 1, 24 and 25 as the title bar and the status bar draw them for a local door (port and
  // baud rate 0), with `message` on the message line from column 18.
  ExpectedScreen& TitleBar();
  ExpectedScreen& StatusBar(std::string_view message, std::string_view gambler, int node);

  // Every cell compared: its character, and its colour as the caller sees it (for a blank, its
  // background only: the foreground of a blank does not show).
  ::testing::AssertionResult Matches(const ShadowScreen& screen) const;

 private:
  std::array<std::array<Cell, ShadowScreen::kColumns>, ShadowScreen::kRows> cells_ = Blank();
  static std::array<std::array<Cell, ShadowScreen::kColumns>, ShadowScreen::kRows> Blank();
};

// Code page 437 bytes of a UTF-8 text.
std::string Cp437(std::string_view utf8_text);

std::string Repeat(std::string_view text, int times);
// A board's horizontal rule in UTF-8, its left glyph on `column`: runs of "─" of the given widths
// with the junction glyph between them, then the right glyph.
std::string Rule(int column, std::string_view left, std::initializer_list<int> widths,
                 std::string_view junction, std::string_view right);

// `count` cells from `column` on in one ink.
struct InkSpan {
  int column;
  int count;
  char ink;
};
// The inks of a board row: line characters in `line_ink`, blanks black, and the spans over them
// (every other character needs a span).
std::string BoardInks(std::string_view utf8_text, char line_ink,
                      std::initializer_list<InkSpan> spans);

}  // namespace vtr::testing

#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/console.h"
#include "platform/screen/shadow_screen.h"

namespace vtr::testing {

// Attributes as the screen holds them: blink << 7 | background << 4 | foreground.
constexpr uint8_t Attribute(int foreground, int background) {
  return static_cast<uint8_t>(background << 4 | foreground);
}

// What FillWithJunk puts on every cell.
inline constexpr Cell kJunk{'#', Attribute(12, 3)};
// Something on every cell, so that what a drawing leaves alone shows.
void FillWithJunk(Console& console);

// The ink letters of a picture, each the attribute of the cells it stands under.
using Inks = std::map<char, uint8_t>;

// The inks of the screens on black, blue and red (menus, bars, information screens):
//   on black:  n green, c cyan, . light grey, d dark grey, G light green, C light cyan,
//              Y yellow, W white
//   on blue:   b black, e light grey, g light green, a light cyan, y yellow, B white
//   on red:    - light grey, q yellow, r white
extern const Inks kScreenInks;
// The inks of the grey table cloth: W bright white, K black, Y yellow, R red, B blue, G light
// green, D dark grey, all on grey; "." a blank on grey; "~" the junk of FillWithJunk.
extern const Inks kClothInks;

// The screen a test expects, cell for cell. Texts are UTF-8, box characters, shades and card
// suits written as code page 437 shows them ("┌─┐", "░", "♥"); rows of text carry one ink
// letter per cell under them, other texts their colours. Only the cells the picture holds are
// compared, each by its character and its colour as the caller sees it: a blank by its
// background only, since the foreground of a blank does not show.
class ScreenPicture final {
 public:
  // A picture that holds no cell yet; its rows of text use the letters of `inks`.
  explicit ScreenPicture(const Inks& inks = kScreenInks);

  // Every cell of rows `first` to `last` a blank on `background`, before anything is drawn.
  ScreenPicture& Clear(int first, int last, int background);
  // Rows of text from `at` down, each with its ink letters.
  ScreenPicture& Lines(Position at, const std::vector<std::string>& texts,
                       const std::vector<std::string>& inks);
  // One row of text from column 1.
  ScreenPicture& Row(int row, std::string_view text, std::string_view inks);
  // A text in one colour.
  ScreenPicture& Put(Position at, std::string_view text, int foreground, int background = 7);
  // A single-line box on grey whose left column and top line take the ink `left_ink` and whose
  // right column and bottom line take `right_ink`.
  ScreenPicture& Box(int left, int top, int right, int bottom, int left_ink, int right_ink);
  ScreenPicture& RaisedBox(int left, int top, int right, int bottom) {
    return Box(left, top, right, bottom, 15, 0);
  }
  ScreenPicture& SunkenBox(int left, int top, int right, int bottom) {
    return Box(left, top, right, bottom, 0, 15);
  }
  // Rows 1, 24 and 25 as the title bar and the status bar draw them for a local door (port and
  // baud rate 0), with `message` on the message line from column 18.
  ScreenPicture& TitleBar();
  ScreenPicture& StatusBar(std::string_view message, std::string_view gambler, int node);

  ::testing::AssertionResult Matches(const ShadowScreen& screen) const;

 private:
  void Set(Position at, Cell cell);
  ScreenPicture& Draw(Position at, std::string_view text, std::string_view inks,
                      const Inks& legend);

  const Inks* inks_;
  std::array<std::array<std::optional<Cell>, ShadowScreen::kColumns>, ShadowScreen::kRows> cells_{};
};

// The whole screen as clearing it leaves it, blanks on black, for a picture of a full screen.
ScreenPicture ClearedScreen();
// The table cloth of a game screen, rows 2 to 23 blank on grey, for a picture of a board.
ScreenPicture TableCloth();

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

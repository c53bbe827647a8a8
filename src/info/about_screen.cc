/*
 * Composes a decorated page in memory, then sends it to the door in one pass and waits for Enter.
 * ComposeAbout layers the page on an AboutPage: the shaded background first, then each box with
 * its shadow, then the text inside it. Later writes replace earlier ones, so that order matters.
 * ShowAbout clears the screen, draws the title bar and writes the finished rows below it.
 */
#include "info/about_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "common/version.h"
#include "door/output.h"
#include "info/info_screen.h"
#include "screen/bars.h"
#include "screen/board_line.h"
#include "screen/message_line.h"

namespace vtr {
namespace {

constexpr int kFirstRow = 2;
constexpr int kLastRow = 24;
constexpr int kColumns = 80;

constexpr char kShade = '\xb0';
constexpr Colour kBackground{pc_colour::kWhite, pc_colour::kBlue, 0};
constexpr Colour kShadow{pc_colour::kLightGrey, pc_colour::kBlack, 0};
constexpr Colour kBoxColour{pc_colour::kLightGrey, pc_colour::kBlue, 0};
constexpr Colour kTitleColour{pc_colour::kWhite, pc_colour::kBlue, 0};
constexpr Colour kContactColour{pc_colour::kLightCyan, pc_colour::kBlue, 0};
constexpr Colour kCopyrightColour{pc_colour::kLightGreen, pc_colour::kBlue, 0};
constexpr Colour kPromptColour{pc_colour::kYellow, pc_colour::kBlue, 0};

struct Area {
  int left;
  int top;
  int right;
  int bottom;
};

constexpr Area kTitleBox{19, 2, 61, 4};
constexpr Area kPanel{14, 7, 66, 17};
constexpr Area kCopyrightBox{6, 20, 74, 22};

// Rows 2 to 24, composed cell by cell.
class AboutPage final {
 public:
  // Every cell gets the shade first, so whatever the boxes and texts leave free shows the
  // background.
  AboutPage() {
    for (int row = kFirstRow; row <= kLastRow; ++row) {
      Put({1, row}, std::string(kColumns, kShade), kBackground);
    }
  }

  // The row must lie in 2-24: it is turned into an array index without a check.
  void Put(Position at, std::string_view text, Colour colour) {
    rows_[at.row - kFirstRow].Put(at.column, text, colour);
  }

  // Both ends are included: columns 19-61 make 43 glyphs. An area one column or one row wide draws
  // a stroke.
  void Fill(const Area& area, char glyph, Colour colour) {
    for (int row = area.top; row <= area.bottom; ++row) {
      Put({area.left, row}, std::string(size_t(area.right - area.left + 1), glyph), colour);
    }
  }

  // The shade goes dark one column right of the area and one row below it.
  void Shadow(const Area& area) {
    // The shadow repeats the background's glyph in other colours, so the pattern runs on beneath
    // it. For the title box it covers column 62 on rows 3-5 and row 5 from column 20 to 62. An
    // area therefore needs a free column on its right and a free row below.
    Fill({area.right + 1, area.top + 1, area.right + 1, area.bottom + 1}, kShade, kShadow);
    Fill({area.left + 1, area.bottom + 1, area.right + 1, area.bottom + 1}, kShade, kShadow);
  }

  void SingleLineBox(const Area& area) {
    Fill(area, ' ', kBoxColour);
    BoardLine& top = rows_[area.top - kFirstRow];
    BoardLine& bottom = rows_[area.bottom - kFirstRow];
    PutFrameLine(top, area.left, area.right, kSingleLine.top_left, kSingleLine.top_right,
                 kBoxColour, kBoxColour);
    PutFrameLine(bottom, area.left, area.right, kSingleLine.bottom_left, kSingleLine.bottom_right,
                 kBoxColour, kBoxColour);
    // The first and last rows are left out, as they already carry the corners.
    for (int row = area.top + 1; row < area.bottom; ++row) {
      rows_[row - kFirstRow].PutAt({area.left, area.right}, kSingleLine.vertical, kBoxColour);
    }
    Shadow(area);
  }

  // A blue inside framed by half blocks: lower halves above, upper halves below, the left and
  // right halves at the sides.
  void HalfBlockPanel(const Area& area) {
    Fill(area, ' ', kBoxColour);
    Fill({area.left, area.top, area.right, area.top}, '\xdc', kBoxColour);
    Fill({area.left, area.bottom, area.right, area.bottom}, '\xdf', kBoxColour);
    // The sides stop one row short at both ends, so the corners keep the glyphs of the top and
    // bottom edges.
    Fill({area.left, area.top + 1, area.left, area.bottom - 1}, '\xdd', kBoxColour);
    Fill({area.right, area.top + 1, area.right, area.bottom - 1}, '\xde', kBoxColour);
    Shadow(area);
  }

  // The reference points into this page and is valid only while the page lives.
  const BoardLine& Row(int row) const { return rows_[row - kFirstRow]; }

 private:
  std::array<BoardLine, kLastRow - kFirstRow + 1> rows_;
};

AboutPage ComposeAbout() {
  AboutPage page;
  page.SingleLineBox(kTitleBox);
  // Text goes in after its box, because drawing the box fills the whole area with blanks.
  page.Put({34, 3}, "About V.T.R.", kTitleColour);
  page.HalfBlockPanel(kPanel);
  page.Put({26, 8}, ProductAndVersion(), kTitleColour);
  page.Put({18, 10}, "Its documentation is the file README.md at the", kContactColour);
  page.Put({18, 11}, "top of the Vantorra project.", kContactColour);
  page.SingleLineBox(kCopyrightBox);
  page.Put({19, 21}, "Copyright (c) 2026 The Vantorra developers", kCopyrightColour);
  page.Put({28, 24}, " Press Enter To Continue ", kPromptColour);
  return page;
}

}  // namespace

CommandResult ShowAbout(Visit& visit) {
  Door& door = visit.door;
  DoorSetColor(door, kOpeningColour);
  DoorClearScreen(door);
  DrawTitleBar(door);
  MoveCursor(door, {1, kFirstRow});
  // Full lines without line ends: each one wraps the cursor to the start of the next row.
  const AboutPage page = ComposeAbout();
  // Every row must fill all 80 columns; a shorter one would not wrap, and the rows after it would
  // start in the wrong place.
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    DoorWrite(door, kBackground, page.Row(row).Text(1, kBackground));
  }
  WaitForEnter(door);
  // The page has replaced the menu on the screen, so the caller is told to draw it again.
  return CommandResult::RedrawMenu();
}

}  // namespace vtr

/*
 * Draws the fixed board of the slot game and later fills its windows with symbols. DrawSlotBoard
 * lays down the machine, the pay table with the line labels, and four small grids that show which
 * windows each line crosses. ShowSlotWindows then writes only inside the window boxes, so the
 * board need not be redrawn after a pull. SlotStakeField is the single source of the stake
 * positions, and the labels are derived from it.
 */
#include "games/wheel/slot_board.h"

#include <array>
#include <string>
#include <string_view>

#include "common/box_glyphs.h"
#include "games/wheel/wheel_board.h"
#include "screen/screen_text.h"
#include "table/box_line.h"

namespace vtr {

namespace {

// Windows are boxes 10 columns wide, 3 rows high, 12 columns and 4 rows apart.
constexpr int kFirstWindowLeft = 4;
constexpr int kFirstWindowTop = 3;
constexpr int kWindowStep = 12;
constexpr int kWindowRowStep = 4;
constexpr int kWindowWidth = 10;

// The last window spans columns 28-37 and rows 11-13, just inside the outer frame; a change to the
// steps or the width must keep it there.
void DrawMachine(Door& door) {
  DrawBoxFrame(door, kRaised, {2, 2, 39, 14});
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const int left = kFirstWindowLeft + kWindowStep * column;
      const int top = kFirstWindowTop + kWindowRowStep * row;
      DrawBoxFrame(door, kSunken, {left, top, left + kWindowWidth - 1, top + 2});
    }
  }
}

// One combination of the pay table: three bracketed names, "=" and the profit shown.
struct PayLine {
  std::array<std::string_view, 3> names;
  std::string_view profit;
};

// Six characters like the symbol names, so the closing brackets line up in every row.
constexpr std::string_view kAnySymbol = "  ??  ";
constexpr std::array<PayLine, 7> kPayTable{{
    {{"V.T.R ", "V.T.R ", "V.T.R "}, "x15"},
    {{"BAR   ", "BAR   ", "BAR   "}, "x10"},
    {{"SEVEN ", "SEVEN ", "SEVEN "}, "x7"},
    {{"CHERRY", "CHERRY", "CHERRY"}, "x5"},
    {{"ORANGE", "ORANGE", "ORANGE"}, "x3"},
    {{"CHERRY", kAnySymbol, kAnySymbol}, "x1"},
    {{"APPLE ", "APPLE ", "APPLE "}, "x0"},
}};
constexpr int kPayTableLeft = 43;
constexpr int kPayTableTop = 3;
// Two brackets, six characters and a blank; after three names the "=" lands at column 43 + 27 =
// 70.
constexpr int kPayNameStep = 9;  // "[NAME  ] "

void DrawPayTable(Door& door) {
  DrawBoxFrame(door, kRaised, {41, 2, 78, 14});
  for (size_t line = 0; line < kPayTable.size(); ++line) {
    const int row = kPayTableTop + static_cast<int>(line);
    int column = kPayTableLeft;
    for (std::string_view name : kPayTable[line].names) {
      WriteAt(door, {column, row}, ink::kRed, "[");
      WriteAt(door, {column + 1, row}, ink::kBlue, name);
      WriteAt(door, {column + 7, row}, ink::kRed, "]");
      column += kPayNameStep;
    }
    WriteAt(door, {column, row}, ink::kBlue, "=");
    WriteAt(door, {column + 2, row}, ink::kRed, kPayTable[line].profit);
  }
  // The pay lines fill rows 3-9, which leaves rows 10-13 of the frame for the labels and the stake
  // fields.
  for (int line = 1; line <= kSlotLines; ++line) {
    const Position label = SlotLineLabel(line);
    WriteAt(door, label, Colour{kLineLabelInk, kClothGrey, 0}, std::to_string(line));
  }
}

// A grid of 3 x 3 cells, 13 columns wide and 7 rows high, with a line's number in some cells.
using GridCells = std::array<std::string_view, 3>;  // per row: the digit or blank of each cell

constexpr int kGridTop = 15;
// Each grid is 13 columns wide and starts 14 after the one before, leaving one column between
// them.
constexpr int kGridLefts[] = {13, 27, 41, 55};
constexpr std::array<GridCells, 4> kGrids{{
    {"123", "123", "123"},
    {"444", "555", "666"},
    {"7  ", " 7 ", "  7"},
    {"  8", " 8 ", "8  "},
}};

// A grid line: the left glyph, then per cell three horizontal glyphs and a joint, the last joint
// being the right glyph.
std::string GridRule(char left, char joint, char right) {
  std::string rule(1, left);
  for (int cell = 0; cell < 3; ++cell) {
    rule += std::string(3, kSingleLine.horizontal);
    rule += cell < 2 ? joint : right;
  }
  return rule;
}

void DrawGrid(Door& door, int left, const GridCells& cells) {
  WriteAt(door, {left, kGridTop}, ink::kBlue,
          GridRule(kSingleLine.top_left, kSingleLine.top_tee, kSingleLine.top_right));
  for (int row = 0; row < 3; ++row) {
    // Cells take rows 16, 18 and 20; the rules lie between them on 15, 17, 19 and 21.
    const int screen_row = kGridTop + 1 + 2 * row;
    // Runs to 3 inclusive, because three cells need four vertical strokes.
    for (int cell = 0; cell <= 3; ++cell) {
      WriteAt(door, {left + 4 * cell, screen_row}, ink::kBlue,
              std::string(1, kSingleLine.vertical));
    }
    for (int cell = 0; cell < 3; ++cell) {
      WriteAt(door, {left + 4 * cell + 1, screen_row}, ink::kDarkGrey,
              std::string{' ', cells[row][cell], ' '});
    }
    if (row < 2) {
      WriteAt(door, {left, screen_row + 1}, ink::kBlue,
              GridRule(kSingleLine.left_tee, kSingleLine.cross, kSingleLine.right_tee));
    }
  }
  WriteAt(door, {left, kGridTop + 6}, ink::kBlue,
          GridRule(kSingleLine.bottom_left, kSingleLine.bottom_tee, kSingleLine.bottom_right));
}

}  // namespace

Position SlotStakeField(int line) {
  if (line <= 4) return {9 * line + 35, 11};
  return {9 * (line - 4) + 35, 13};
}

Position SlotLineLabel(int line) {
  const Position field = SlotStakeField(line);
  return {field.column + 2, field.row - 1};
}

void DrawSlotBoard(Door& door) {
  DrawMachine(door);
  DrawPayTable(door);
  for (size_t grid = 0; grid < kGrids.size(); ++grid)
    DrawGrid(door, kGridLefts[grid], kGrids[grid]);
}

void ShowSlotWindows(Door& door, const SlotWindows& windows) {
  for (int n = 1; n <= 9; ++n) {
    // Two columns and one row inside the window's box: window 5 has its box at column 16, row 7
    // and its name at column 18, row 8. Names of six characters fully replace the previous symbol.
    WriteAt(door, {6 + kWindowStep * ((n - 1) % 3), 4 + kWindowRowStep * ((n - 1) / 3)},
            ink::kYellow, SlotSymbolDataOf(windows[n]).name);
  }
  ParkCursor(door);
}

}  // namespace vtr

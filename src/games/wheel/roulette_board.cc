/*
 * Draws the fixed picture of the roulette board: the betting fields, the labels for the stakes and
 * the legend of bet keys. It keeps no state and reads no bets, so it can be called again to
 * restore the board. Each part draws its frames first and then writes text inside them, since a
 * frame drawn later could cover the text. Places are absolute screen columns and rows, so parts
 * that line up depend on matching constants.
 */
#include "games/wheel/roulette_board.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "common/text.h"
#include "games/wheel/wheel_board.h"
#include "screen/screen_text.h"
#include "table/box_line.h"

namespace vtr {

namespace {

constexpr char kDiamond = '\x04';

// The board's own colouring of the numbers (the Red bet itself covers what SETUP.VTR lists).
constexpr std::array<int, 18> kRedNumbers{1,  3,  5,  7,  9,  12, 14, 16, 18,
                                          19, 21, 23, 25, 27, 30, 32, 34, 36};

// The three wide boxes of a row: the dozens above the numbers, the even-money bets below.
constexpr int kWideBoxLefts[] = {14, 32, 50};
// The lefts above are spaced by this width, so the boxes touch without overlapping: 14 to 31, 32
// to 49 and 50 to 67.
constexpr int kWideBoxWidth = 18;

// Nine boxes of 6 columns, each one column of a dozen: four numbers one above the other.
constexpr int kNumberBoxLeft = 14;
// Three number boxes are as wide as one wide box (3 x 6 = 18), so each dozen's numbers stand
// exactly under its title.
constexpr int kNumberBoxWidth = 6;

void DrawWideBoxes(Door& door, int top) {
  for (int left : kWideBoxLefts) {
    // Corners are inclusive, hence the - 1; the three rows are two edges with one line of text
    // between them.
    DrawBoxFrame(door, kRaised, {left, top, left + kWideBoxWidth - 1, top + 2});
  }
}

void DrawDozens(Door& door) {
  constexpr int kTop = 3;
  DrawWideBoxes(door, kTop);
  constexpr std::array<std::string_view, 3> kTitles{"First  Dozen", "Second Dozen", "Third  Dozen"};
  for (int box = 0; box < 3; ++box) {
    // Each title is padded to 12 characters, so starting 3 columns in centres it in the 18 columns
    // of the box.
    WriteAt(door, {kWideBoxLefts[box] + 3, kTop + 1}, ink::kYellow, kTitles[box]);
  }
}

bool IsRedOnTheBoard(int number) {
  return std::find(kRedNumbers.begin(), kRedNumbers.end(), number) != kRedNumbers.end();
}

void DrawNumbers(Door& door) {
  constexpr int kTop = 6;
  for (int box = 0; box < 9; ++box) {
    const int left = kNumberBoxLeft + kNumberBoxWidth * box;
    // Six rows: the two edges and the four lines of numbers between them.
    DrawBoxFrame(door, kRaised, {left, kTop, left + kNumberBoxWidth - 1, kTop + 5});
    const int dozen = box / 3;
    const int column = box % 3;
    for (int line = 0; line < 4; ++line) {
      const int number = 12 * dozen + 3 * line + column + 1;
      WriteAt(door, {left + 2, kTop + 1 + line}, IsRedOnTheBoard(number) ? ink::kRed : ink::kBlack,
              TwoDigits(number));
    }
  }
}

void DrawEvenMoneyBets(Door& door) {
  constexpr int kTop = 12;
  constexpr int kRow = kTop + 1;
  DrawWideBoxes(door, kTop);
  // The columns 16, 34 and 52 are the lefts of the wide boxes plus 2; they are written out, so
  // they must be changed along with kWideBoxLefts.
  WriteAt(door, {16, kRow}, ink::kYellow, "1 - 18    EVEN");
  WriteAt(door, {34, kRow}, ink::kRed, std::string("Red ") + kDiamond);
  WriteAt(door, {41, kRow}, ink::kBlack, std::string(1, kDiamond) + " Black");
  WriteAt(door, {52, kRow}, ink::kYellow, "19 - 36    ODD");
}

void DrawStakeBox(Door& door) {
  // Only row 16 lies between the edges, so kRouletteStakeRow has to name that row. TakeStake in
  // roulette.cc writes the stakes on the same row, behind these labels.
  DrawBoxFrame(door, kRaised, {10, 15, 71, 17});
  WriteAt(door, {12, kRouletteStakeRow}, ink::kRed, "Red Chips :");
  WriteAt(door, {31, kRouletteStakeRow}, ink::kBlue, "Blue Chips :");
  WriteAt(door, {52, kRouletteStakeRow}, ink::kLightGreen, "Green Chips :");
}

// "[key] label" with the figures of the label (if any) in yellow followed by `closing`.
struct LegendEntry {
  Position at;
  char key;
  std::string_view label;
  std::string_view figures = {};
  std::string_view closing = {};
};

constexpr int kLegendColumns[] = {6, 20, 41, 53, 65};

// The keys shown here are the ones kBetKeys in roulette.cc lets the gambler press, so a change to
// one list needs the same change in the other.
constexpr std::array<LegendEntry, 13> kLegend{{
    {{kLegendColumns[0], 19}, '1', "Straight"},
    {{kLegendColumns[1], 19}, '2', "Split"},
    {{kLegendColumns[2], 19}, '3', "Street"},
    {{kLegendColumns[3], 19}, '4', "Square"},
    {{kLegendColumns[4], 19}, '5', "Line Bet"},
    {{kLegendColumns[0], 20}, '6', "Dozen"},
    {{kLegendColumns[1], 20}, '7', "Column"},
    {{kLegendColumns[2], 20}, '8', "Red"},
    {{kLegendColumns[3], 20}, '9', "Black"},
    {{kLegendColumns[4], 20}, 'O', "Odd"},
    {{kLegendColumns[0], 21}, 'E', "Even"},
    {{kLegendColumns[1], 21}, 'L', "Low (", "01 - 18", ")"},
    {{kLegendColumns[2], 21}, 'H', "High (", "19 - 36", ")"},
}};

void DrawLegendEntry(Door& door, const LegendEntry& entry) {
  WriteAt(door, entry.at, ink::kLightGreen, "[");
  WriteAt(door, {entry.at.column + 1, entry.at.row}, ink::kRed, std::string(1, entry.key));
  WriteAt(door, {entry.at.column + 2, entry.at.row}, ink::kLightGreen, "] ");
  int column = entry.at.column + 4;
  WriteAt(door, {column, entry.at.row}, ink::kBlue, entry.label);
  // An entry without figures ends here, so its `closing` would not be drawn either.
  if (entry.figures.empty()) return;
  // Each piece starts where the last one ended. For "L" at column 20 the label starts at 24, the
  // figures at 29 and the closing bracket at 36, clear of the next entry at 41.
  column += static_cast<int>(entry.label.size());
  WriteAt(door, {column, entry.at.row}, ink::kYellow, entry.figures);
  column += static_cast<int>(entry.figures.size());
  WriteAt(door, {column, entry.at.row}, ink::kBlue, entry.closing);
}

void DrawLegend(Door& door) {
  DrawBoxFrame(door, kRaised, {4, 18, 78, 22});
  for (const LegendEntry& entry : kLegend) DrawLegendEntry(door, entry);
}

}  // namespace

// The parts fill rows 3-5, 6-11, 12-14, 15-17 and 18-22 without a gap, so a part that grows by a
// line must push down those below it.
void DrawRouletteBoard(Door& door) {
  DrawDozens(door);
  DrawNumbers(door);
  DrawEvenMoneyBets(door);
  DrawStakeBox(door);
  DrawLegend(door);
}

}  // namespace vtr

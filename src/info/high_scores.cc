/*
 * Draws the whole table without scores first, then writes the stored name and amount for each chip
 * colour into its cells. The frame, headings and descriptions come from ComposeTable, while the
 * scores are placed by screen position, so the row and column constants must match the composed
 * lines.
 */
#include "info/high_scores.h"

#include <array>
#include <string>

#include "common/chips.h"
#include "common/records.h"
#include "common/text.h"
#include "door/output.h"
#include "info/info_screen.h"
#include "screen/board_line.h"
#include "screen/message_line.h"
#include "screen/screen_text.h"
#include "store/data_files.h"

namespace vtr {
namespace {

constexpr Colour kGamblerHeadingColour{pc_colour::kLightCyan, pc_colour::kBlack, 0};
constexpr Colour kHeadingColour{pc_colour::kGreen, pc_colour::kBlack, 0};
constexpr Colour kDescriptionColour{pc_colour::kLightGreen, pc_colour::kBlack, 0};
constexpr Colour kAmountColour{pc_colour::kLightGreen, pc_colour::kBlack, 0};

constexpr int kBoardRow = 8;
constexpr int kBoardColumn = 7;
// The scores start three lines below the top of the board, 8 + 3 = 11, after the border, the
// headings and the rule. A change to kBoardRow has to be made here too.
constexpr int kFirstScoreRow = 11;
constexpr int kNameColumn = 9;
// An amount has seven columns, 49 to 55, before the divider at 56.
constexpr int kAmountColumn = 49;

constexpr std::array<const char*, kColours> kDescriptions = {"Minutes", "File Points", "Kilobytes"};

BoardLine CellsLine() {
  BoardLine line;
  line.PutAt({7, 47, 56, 70}, kSingleLine.vertical, kFrameColour);
  return line;
}

// Gambler, Amount and Description columns, one row for each chip colour.
std::array<BoardLine, 7> ComposeTable() {
  std::array<BoardLine, 7> lines;
  PutFrameLine(lines[0], 7, 70, kSingleLine.top_left, kSingleLine.top_right, kFrameColour,
               kCornerColour);
  lines[0].PutAt({47, 56}, kSingleLine.top_tee, kFrameColour);
  lines[1] = CellsLine();
  lines[1].Put(23, "Gambler", kGamblerHeadingColour);
  lines[1].Put(49, "Amount", kHeadingColour);
  lines[1].Put(58, "Description", kHeadingColour);
  PutFrameLine(lines[2], 7, 70, kSingleLine.left_tee, kSingleLine.right_tee, kFrameColour,
               kFrameColour);
  lines[2].PutAt({47, 56}, kSingleLine.cross, kFrameColour);
  // The score lines take indexes 3 to 5, so the bottom border at index 6 fits only while kColours
  // is 3.
  for (int colour = 0; colour < kColours; ++colour) {
    lines[3 + colour] = CellsLine();
    lines[3 + colour].Put(58, kDescriptions[colour], kDescriptionColour);
  }
  PutFrameLine(lines[6], 7, 70, kSingleLine.bottom_left, kSingleLine.bottom_right, kFrameColour,
               kCornerColour);
  lines[6].PutAt({47, 56}, kSingleLine.bottom_tee, kFrameColour);
  return lines;
}

}  // namespace

CommandResult ShowHighScores(Visit& visit) {
  Door& door = visit.door;
  DoorSetColor(door, kOpeningColour);
  OpenInfoScreen(visit);
  // The table goes out before the scores, because its blank cells would overwrite them.
  WriteBoard(door, {kBoardColumn, kBoardRow}, ComposeTable(), kBoardWrittenIn);
  // The amounts are shown as stored, in chips.
  const BestGamblersRecord best = ReadBestGamblers(visit);
  for (int colour = 0; colour < kColours; ++colour) {
    const int row = kFirstScoreRow + colour;
    WriteAt(door, {kNameColumn, row}, kFigureColour, ShownAsText(best.Name[colour]));
    WriteAt(door, {kAmountColumn, row}, kAmountColour, std::to_string(best.Amount[colour]));
  }
  PromptForEnter(door, "Press Enter To Continue      ");
  return CommandResult::RedrawMenu();
}

}  // namespace vtr

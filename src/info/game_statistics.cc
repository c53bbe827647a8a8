#include "info/game_statistics.h"

#include <array>
#include <cstdint>
#include <string>

#include "common/chips.h"
#include "door/output.h"
#include "info/info_screen.h"
#include "screen/board_line.h"
#include "screen/message_line.h"
#include "screen/screen_text.h"

namespace vtr {
namespace {

constexpr Colour kWonLostColour{pc_colour::kGreen, pc_colour::kBlack, 0};
constexpr Colour kGamesColour{pc_colour::kCyan, pc_colour::kBlack, 0};
constexpr Colour kHeadingColour{pc_colour::kLightGreen, pc_colour::kBlack, 0};
constexpr Colour kGameNameColour{pc_colour::kLightCyan, pc_colour::kBlack, 0};

constexpr int kBoardRow = 4;
// The board's lines: five of frame and headings, one for each game, the bottom frame.
constexpr int kFirstGameLine = 5;
constexpr int kBoardLines = kFirstGameLine + kGames + 1;
constexpr int kFirstGameRow = kBoardRow + kFirstGameLine;
constexpr int kPlaysColumn = 67;

// The Won cell of a colour starts at this column, its Lost cell eight columns on.
int WonColumn(int colour) { return 19 + 16 * colour; }
// Colour 2 gets 51 and 59, two columns right of the dividers at 49 and 57.
int LostColumn(int colour) { return 27 + 16 * colour; }

// The Won/Lost box over the three credit columns, and the table of games under it.
std::array<BoardLine, kBoardLines> ComposeBoard() {
  std::array<BoardLine, kBoardLines> lines;
  BoardLine& box_top = lines[0];
  PutFrameLine(box_top, 17, 65, kSingleLine.top_left, kSingleLine.top_right, kFrameColour,
               kCornerColour);
  box_top.PutAt({25, 33, 41, 49, 57}, kSingleLine.top_tee, kFrameColour);

  BoardLine& won_lost = lines[1];
  won_lost.PutAt({17, 25, 33, 41, 49, 57, 65}, kSingleLine.vertical, kFrameColour);
  for (int column : {20, 36, 51}) won_lost.Put(column, "Won", kWonLostColour);
  for (int column : {27, 43, 59}) won_lost.Put(column, "Lost", kWonLostColour);

  BoardLine& table_top = lines[2];
  PutFrameLine(table_top, 1, 79, kSingleLine.top_left, kSingleLine.top_right, kFrameColour,
               kCornerColour);
  table_top.PutAt({17, 33, 49, 65}, kSingleLine.cross, kFrameColour);
  table_top.PutAt({25, 41, 57}, kSingleLine.bottom_tee, kFrameColour);

  BoardLine& headings = lines[3];
  headings.PutAt({1, 17, 33, 49, 65, 79}, kSingleLine.vertical, kFrameColour);
  headings.Put(7, "Games", kGamesColour);
  headings.Put(22, "Minutes", kHeadingColour);
  headings.Put(36, "File Points", kHeadingColour);
  headings.Put(53, "Kilobytes", kHeadingColour);
  headings.Put(68, "# Of Turns", kHeadingColour);

  BoardLine& heading_rule = lines[4];
  PutFrameLine(heading_rule, 1, 79, kSingleLine.left_tee, kSingleLine.right_tee, kFrameColour,
               kFrameColour);
  heading_rule.PutAt({17, 33, 49, 65}, kSingleLine.cross, kFrameColour);
  heading_rule.PutAt({25, 41, 57}, kSingleLine.top_tee, kFrameColour);

  for (int game = 0; game < kGames; ++game) {
    BoardLine& row = lines[kFirstGameLine + game];
    row.PutAt({1, 17, 25, 33, 41, 49, 57, 65, 79}, kSingleLine.vertical, kFrameColour);
    row.Put(3, kGameNames[game], kGameNameColour);
  }

  BoardLine& bottom = lines.back();
  PutFrameLine(bottom, 1, 79, kSingleLine.bottom_left, kSingleLine.bottom_right, kFrameColour,
               kCornerColour);
  bottom.PutAt({17, 25, 33, 41, 49, 57, 65}, kSingleLine.bottom_tee, kFrameColour);
  return lines;
}

void WriteFigure(Door& door, Position at, int64_t value) {
  WriteAt(door, at, kFigureColour, std::to_string(value));
}

// Net chips of the day turned back into credits: a gain in the Won cell, a loss in the Lost cell.
void FillIn(const Visit& visit) {
  for (int game = 0; game < kGames; ++game) {
    const int row = kFirstGameRow + game;
    for (int colour = 0; colour < kColours; ++colour) {
      const int64_t rate = visit.setup.ChipRate[colour] == 0 ? 1 : visit.setup.ChipRate[colour];
      // Widened first, so that the most negative tally still turns positive.
      const int64_t net = visit.gambler.WinningsToday[colour][game];
      WriteFigure(visit.door, {WonColumn(colour), row}, net >= 0 ? net / rate : 0);
      WriteFigure(visit.door, {LostColumn(colour), row}, net < 0 ? -net / rate : 0);
    }
    WriteFigure(visit.door, {kPlaysColumn, row}, visit.gambler.PlaysToday[game]);
  }
}

}  // namespace

CommandResult ShowGameStatistics(Visit& visit) {
  Door& door = visit.door;
  DoorSetColor(door, kOpeningColour);
  OpenInfoScreen(visit);
  WriteBoard(door, {1, kBoardRow}, ComposeBoard(), kBoardWrittenIn);
  FillIn(visit);
  PromptForEnter(door, "Please Press Enter To Continue  ");
  return CommandResult::RedrawMenu();
}

}  // namespace vtr

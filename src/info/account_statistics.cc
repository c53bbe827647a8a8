/*
 * Draws one framed board on rows 6 to 18, with the setup record's limits above the gambler's own
 * figures and one column for each credit. Rules, headings and labels are composed in a BoardLine
 * and written whole, while the figures go straight to the door, one after another, from where the
 * label cell leaves the cursor. The column and width constants must therefore agree with the
 * divider columns.
 */
#include "info/account_statistics.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "common/chips.h"
#include "common/records.h"
#include "door/output.h"
#include "info/info_screen.h"
#include "screen/board_line.h"
#include "screen/message_line.h"
#include "screen/screen_text.h"

namespace vtr {
namespace {

constexpr Colour kTitleColour{pc_colour::kCyan, pc_colour::kBlack, 0};
constexpr Colour kHeadingColour{pc_colour::kLightGreen, pc_colour::kBlack, 0};
constexpr Colour kLabelColour{pc_colour::kLightCyan, pc_colour::kBlack, 0};

constexpr int kBoardColumn = 7;
constexpr int kLabelColumn = 9;
// The value cells: the column each value starts at and the width it is padded to.
constexpr std::array<int, kColours> kValueColumns = {37, 47, 61};
// Each width reaches the next divider: 37 + 8 = 45, 47 + 12 = 59 and 61 + 10 = 71. The divider and
// the blank after it then bring the cursor to the next value, as in 45 + 2 = 47.
constexpr std::array<size_t, kColours> kValueWidths = {8, 12, 10};

BoardLine Dividers() {
  BoardLine line;
  line.PutAt({7, 35, 45, 59, 71}, kSingleLine.vertical, kFrameColour);
  return line;
}

void WriteLine(Door& door, int row, const BoardLine& line) {
  WriteAt(door, {kBoardColumn, row}, kBoardWrittenIn, line.Text(kBoardColumn, kBoardWrittenIn));
}

void WriteRule(Door& door, int row, char left, char junction, char right, Colour end_colour) {
  BoardLine line;
  PutFrameLine(line, 7, 71, left, right, kFrameColour, end_colour);
  // The junctions go on after the frame line because they replace its glyphs at the inner
  // dividers.
  line.PutAt({35, 45, 59}, junction, kFrameColour);
  WriteLine(door, row, line);
}

// A label and its three figures: the label cell ends just before the first value.
template <typename Number>
void WriteFigures(Door& door, int row, const char* label, const ByColour<Number>& values) {
  BoardLine label_cell;
  label_cell.PutAt({7, 35}, kSingleLine.vertical, kFrameColour);
  label_cell.Put(kLabelColumn, label, kLabelColour);
  // The text ends at the last cell put, so this blank at column 36 is what leaves the cursor at 37
  // for the first value.
  label_cell.Put(kValueColumns[0] - 1, " ", kFrameColour);
  WriteLine(door, row, label_cell);
  // Each cell leaves the terminal in dark grey; whatever is written next brings its own colour.
  for (int colour = 0; colour < kColours; ++colour) {
    std::string value = std::to_string(values[colour]);
    // This pads but does not cut: a nine-digit figure under Minutes keeps all its digits and
    // pushes the rest of its row one column to the right.
    value.resize(std::max(value.size(), kValueWidths[colour]), ' ');
    DoorWrite(door, kBoardWrittenIn, "\x1b[0;32m" + value + "\x1b[0;1;30m\xb3 ");
  }
}

}  // namespace

CommandResult ShowAccountStatistics(Visit& visit) {
  Door& door = visit.door;
  const SetupRecord& setup = visit.setup;
  const GamblerRecord& gambler = visit.gambler;
  OpenInfoScreen(visit);

  WriteRule(door, 6, kSingleLine.top_left, kSingleLine.top_tee, kSingleLine.top_right,
            kCornerColour);
  BoardLine headings = Dividers();
  headings.Put(10, "Your Account Statistics", kTitleColour);
  headings.Put(kValueColumns[0], "Minutes", kHeadingColour);
  headings.Put(kValueColumns[1], "File Points", kHeadingColour);
  headings.Put(kValueColumns[2], "Kilobytes", kHeadingColour);
  WriteLine(door, 7, headings);
  WriteRule(door, 8, kSingleLine.left_tee, kSingleLine.cross, kSingleLine.right_tee, kFrameColour);

  WriteFigures(door, 9, "Maximum Account Holding", setup.MaxAccount);
  WriteFigures(door, 10, "Maximum Deposit  Per Day", setup.MaxDepositPerDay);
  WriteFigures(door, 11, "Maximum Withdraw Per Day", setup.MaxWithdrawPerDay);
  WriteFigures(door, 12, "Interest Rate", setup.InterestRate);
  // A row without figures parts the limits from the gambler's own amounts.
  WriteLine(door, 13, Dividers());
  WriteFigures(door, 14, "Account Holding", gambler.Account);
  WriteFigures(door, 15, "Today's Deposit", gambler.DepositedToday);
  WriteFigures(door, 16, "Today's Withdrawel", gambler.WithdrawnToday);
  WriteFigures(door, 17, "Current Loan", gambler.Loan);
  WriteRule(door, 18, kSingleLine.bottom_left, kSingleLine.bottom_tee, kSingleLine.bottom_right,
            kCornerColour);

  PromptForEnter(door, "Please Press Enter To Continue");
  return CommandResult::RedrawMenu();
}

}  // namespace vtr

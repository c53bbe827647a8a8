#include "bank/bank_help.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/box_glyphs.h"
#include "door/output.h"
#include "screen/bars.h"
#include "screen/board_line.h"
#include "screen/message_line.h"
#include "screen/screen_text.h"

namespace vtr {

namespace {

constexpr int kTopRow = 6;
constexpr int kWidth = 80;
// The title cell runs from column 2 to the divider at column 12, its title from column 3; the
// texts start at column 14.
constexpr int kTitleCellWidth = 10;
constexpr int kTitleColumn = 3;
constexpr int kDividerColumn = 12;
constexpr int kTextColumn = 14;

constexpr uint8_t kFrame = pc_colour::kDarkGrey;
constexpr uint8_t kCorner = pc_colour::kWhite;  // the box's four outer corners
constexpr uint8_t kTitle = pc_colour::kLightMagenta;
constexpr uint8_t kText = pc_colour::kLightGreen;
constexpr uint8_t kMaximum = pc_colour::kYellow;
constexpr uint8_t kRedChip = pc_colour::kRed;
constexpr uint8_t kBlueChip = pc_colour::kLightBlue;
constexpr uint8_t kGreenChip = pc_colour::kGreen;
constexpr Colour kPageColour{pc_colour::kWhite, pc_colour::kBlack, 0};

constexpr BoxGlyphs kLine = kSingleLine;

// A piece of a text line in one colour.
struct Segment {
  std::string_view text;
  uint8_t foreground = kText;
};

struct HelpSection {
  std::string_view title;
  std::vector<Segment> first_row;
  std::vector<Segment> second_row;
  std::string_view maximum;
};

using HelpPage = std::array<HelpSection, 3>;

Colour Ink(uint8_t foreground) { return Colour{foreground, pc_colour::kBlack, 0}; }

// A frame line across the box: `left` and `right` at the edges, `junction` over the title cell's
// divider.
BoardLine FrameRow(char left, char junction, char right, uint8_t corner_ink) {
  BoardLine row;
  PutFrameLine(row, 1, kWidth, left, right, Ink(kFrame), Ink(corner_ink));
  row.PutAt({kDividerColumn}, junction, Ink(kFrame));
  return row;
}

// Text pieces from the text column on, each in its colour.
void PutText(BoardLine& row, const std::vector<Segment>& segments) {
  int column = kTextColumn;
  for (const Segment& segment : segments) {
    row.Put(column, segment.text, Ink(segment.foreground));
    column += int(segment.text.size());
  }
}

// A section's three rows: the title in its cell, the cell closed on the second row, the maximum
// on the third.
std::array<BoardLine, 3> SectionRows(const HelpSection& section) {
  std::array<BoardLine, 3> rows;
  rows[0].PutAt({1, kDividerColumn}, kLine.vertical, Ink(kFrame));
  rows[0].Put(kTitleColumn, section.title, Ink(kTitle));
  PutText(rows[0], section.first_row);
  rows[1].Put(1, std::string(1, kLine.left_tee) + std::string(kTitleCellWidth, kLine.horizontal),
              Ink(kFrame));
  rows[1].PutAt({kDividerColumn}, kLine.bottom_right, Ink(kFrame));
  PutText(rows[1], section.second_row);
  rows[2].PutAt({1}, kLine.vertical, Ink(kFrame));
  PutText(rows[2], {{section.maximum, kMaximum}});
  for (BoardLine& row : rows) row.PutAt({kWidth}, kLine.vertical, Ink(kFrame));
  return rows;
}

// Rows 6 to 18: top frame, three sections with a frame line between them, bottom frame.
std::vector<BoardLine> PageRows(const HelpPage& page) {
  std::vector<BoardLine> rows;
  rows.push_back(FrameRow(kLine.top_left, kLine.top_tee, kLine.top_right, kCorner));
  for (size_t i = 0; i < page.size(); ++i) {
    if (i > 0) rows.push_back(FrameRow(kLine.left_tee, kLine.top_tee, kLine.right_tee, kFrame));
    for (const BoardLine& row : SectionRows(page[i])) rows.push_back(row);
  }
  BoardLine bottom;
  PutFrameLine(bottom, 1, kWidth, kLine.bottom_left, kLine.bottom_right, Ink(kFrame), Ink(kCorner));
  rows.push_back(bottom);
  return rows;
}

const std::array<HelpPage, 2>& HelpPages() {
  static const std::array<HelpPage, 2> pages{{
      {{
          {"Deposit",
           {{"Let's you deposit : Time, Filepoints and Kilobytes from your BBS"}},
           {{"account into Vantorra's bank."}},
           "Maximum deposit allowed is displayed in parentheses."},
          {"Withdraw", {}, {}, "Maximum withdraw allowed is displayed in parentheses."},
          {"Give",
           {{"Let's you give : Time, Filepoints and Kilobytes from V.T.R.'s"}},
           {{"bank to another gambler's account."}},
           "Maximum give allowed is displayed in parentheses."},
      }},
      {{
          {"Convert",
           {{"Let's you convert : Time to "},
            {"Red Chips", kRedChip},
            {", Filepoints to "},
            {"Blue Chips", kBlueChip}},
           {{"and Kilobytes to "}, {"Green Chips", kGreenChip}, {"."}},
           "Maximum convert allowed is displayed in parentheses."},
          {"Loan",
           {{"Let's you borrow : Time, Filepoints and Kilobytes depending on"}},
           {{"the SysOp's setting."}},
           "Maximum loan allowed is displayed in parentheses."},
          {"Exchange",
           {{"Let's you Exchange : Time, Filepoints and Kilobytes depending on"}},
           {{"the SysOp's setting."}},
           "Maximum Exchange allowed is displayed in parentheses."},
      }},
  }};
  return pages;
}

void ShowPage(const Visit& visit, const HelpPage& page) {
  Door& door = visit.door;
  DoorSetColor(door, kPageColour);
  DoorClearScreen(door);
  DrawTitleBar(door);
  // Each row fills all 80 columns, so the next one follows on the row below.
  MoveCursor(door, {1, kTopRow});
  for (const BoardLine& row : PageRows(page))
    DoorWrite(door, kPageColour, row.Text(1, kPageColour));
  DrawStatusBar(visit);
  PromptForEnter(door, "Please Press Enter To Continue");
}

}  // namespace

CommandResult ShowBankHelp(Visit& visit) {
  for (const HelpPage& page : HelpPages()) ShowPage(visit, page);
  return CommandResult::RedrawMenu();
}

}  // namespace vtr

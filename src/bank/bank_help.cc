#include "bank/bank_help.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/box_glyphs.h"
#include "door/input.h"
#include "door/output.h"
#include "platform/ansi.h"
#include "platform/keys.h"
#include "screen/bars.h"
#include "screen/screen_text.h"
#include "table/message_line.h"

namespace vtr {

namespace {

constexpr int kTopRow = 6;
constexpr int kWidth = 80;
// The title cell runs from column 2 to the divider at column 12; the texts start at column 14.
constexpr int kTitleCellWidth = 10;
constexpr int kTextWidth = kWidth - 14;

constexpr uint8_t kFrame = 8;      // dark grey
constexpr uint8_t kCorner = 15;    // white, the box's four outer corners
constexpr uint8_t kTitle = 13;     // light magenta
constexpr uint8_t kText = 10;      // light green
constexpr uint8_t kMaximum = 14;   // yellow
constexpr uint8_t kRedChip = 4;    // red
constexpr uint8_t kBlueChip = 9;   // light blue
constexpr uint8_t kGreenChip = 2;  // green
constexpr Colour kPageColour{15, 0, 0};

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

// One screen row of the box as bytes: each piece is preceded by its colour when that changes.
class BoxRow {
 public:
  BoxRow& Put(char glyph, uint8_t foreground) { return Put(std::string(1, glyph), foreground); }
  BoxRow& Put(std::string_view text, uint8_t foreground) {
    if (foreground != foreground_) {
      foreground_ = foreground;
      bytes_ += ColourSequence(Colour{foreground, 0, 0});
    }
    bytes_ += text;
    return *this;
  }
  BoxRow& Repeat(char glyph, int count, uint8_t foreground) {
    return Put(std::string(size_t(count), glyph), foreground);
  }
  // Text pieces padded with blanks to `width` columns.
  BoxRow& PutText(const std::vector<Segment>& segments, int width) {
    int used = 0;
    for (const Segment& segment : segments) {
      Put(segment.text, segment.foreground);
      used += int(segment.text.size());
    }
    return Put(std::string(size_t(width - used), ' '), foreground_);
  }
  // The row ends in the page's colour, which the door layer believes is on.
  std::string Bytes() const { return bytes_ + ColourSequence(kPageColour); }

 private:
  std::string bytes_;
  uint8_t foreground_ = 0xff;
};

// A frame line across the box: `left` and `right` at the edges, `junction` at column 12.
std::string FrameRow(char left, char junction, char right, uint8_t corner_ink) {
  BoxRow row;
  row.Put(left, corner_ink).Repeat(kLine.horizontal, kTitleCellWidth, kFrame);
  row.Put(junction, kFrame).Repeat(kLine.horizontal, kWidth - 13, kFrame);
  return row.Put(right, corner_ink).Bytes();
}

// A section's three rows: the title in its cell, the cell closed on the second row, the maximum
// on the third.
std::array<std::string, 3> SectionRows(const HelpSection& section) {
  BoxRow first;
  first.Put(kLine.vertical, kFrame).Put(" ", kFrame);
  first.PutText({{section.title, kTitle}}, kTitleCellWidth - 1).Put(kLine.vertical, kFrame);
  first.Put(" ", kFrame).PutText(section.first_row, kTextWidth).Put(kLine.vertical, kFrame);
  BoxRow second;
  second.Put(kLine.left_tee, kFrame).Repeat(kLine.horizontal, kTitleCellWidth, kFrame);
  second.Put(kLine.bottom_right, kFrame);
  second.Put(" ", kFrame).PutText(section.second_row, kTextWidth).Put(kLine.vertical, kFrame);
  BoxRow third;
  third.Put(kLine.vertical, kFrame).Put(std::string(12, ' '), kFrame);
  third.PutText({{section.maximum, kMaximum}}, kTextWidth).Put(kLine.vertical, kFrame);
  return {first.Bytes(), second.Bytes(), third.Bytes()};
}

// Rows 6 to 18: top frame, three sections with a frame line between them, bottom frame.
std::vector<std::string> PageRows(const HelpPage& page) {
  std::vector<std::string> rows;
  rows.push_back(FrameRow(kLine.top_left, kLine.top_tee, kLine.top_right, kCorner));
  for (size_t i = 0; i < page.size(); ++i) {
    if (i > 0) rows.push_back(FrameRow(kLine.left_tee, kLine.top_tee, kLine.right_tee, kFrame));
    for (std::string& row : SectionRows(page[i])) rows.push_back(std::move(row));
  }
  BoxRow bottom;
  bottom.Put(kLine.bottom_left, kCorner).Repeat(kLine.horizontal, kWidth - 2, kFrame);
  bottom.Put(kLine.bottom_right, kCorner);
  rows.push_back(bottom.Bytes());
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

void ShowPage(Visit& visit, const HelpPage& page) {
  Door& door = visit.door;
  DoorSetColor(door, kPageColour);
  DoorClearScreen(door);
  DrawTitleBar(door);
  // Each row fills all 80 columns, so the next one follows on the row below.
  DoorGotoXY(door, kTopRow, 1);
  for (const std::string& row : PageRows(page)) DoorWrite(door, kPageColour, row);
  DrawStatusBar(visit);
  ShowMessage(door, "Please Press Enter To Continue");
  while (DoorReadKey(door) != key::kEnter) {
  }
}

}  // namespace

CommandResult ShowBankHelp(Visit& visit) {
  for (const HelpPage& page : HelpPages()) ShowPage(visit, page);
  return CommandResult::RedrawMenu();
}

}  // namespace vtr

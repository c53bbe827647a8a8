#include "info/todays_players.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/box_glyphs.h"
#include "common/records.h"
#include "common/text.h"
#include "door/output.h"
#include "info/info_screen.h"
#include "platform/files/record_file.h"
#include "screen/bars.h"
#include "screen/message_line.h"
#include "screen/screen_text.h"
#include "store/data_files.h"
#include "store/record_reader.h"

namespace vtr {
namespace {

constexpr int kBoardColumn = 9;
constexpr int kFirstListRow = 5;
// A page is full when its list reaches this row: the bottom border takes it.
constexpr int kFullPageRow = 23;
constexpr size_t kNameWidth = 35;
constexpr Colour kListColour{pc_colour::kBlue, pc_colour::kBlack, 0};
// The rules and the heading carry their own colour codes; they are written in white on black.
constexpr Colour kRulesWrittenIn{pc_colour::kWhite, pc_colour::kBlack, 0};
constexpr std::string_view kPrompt = "Please Press Enter";

// A rule across the list's three columns (name 37 wide, time in 9, time out 10): the left glyph
// after `lead`, the right glyph after `before_right`.
std::string Rule(std::string_view lead, char left, char junction, std::string_view before_right,
                 char right) {
  std::string rule(lead);
  rule += left;
  rule += "\x1b[30m" + std::string(37, kSingleLine.horizontal) + junction +
          std::string(9, kSingleLine.horizontal) + junction +
          std::string(10, kSingleLine.horizontal);
  rule += before_right;
  rule += right;
  return rule;
}

const std::string& TopBorder() {
  static const std::string border = Rule("\x1b[0;1m", kSingleLine.top_left, kSingleLine.top_tee,
                                         "\x1b[37m", kSingleLine.top_right);
  return border;
}

const std::string& Separator() {
  static const std::string separator =
      Rule("\x1b[0;1;30m", kSingleLine.left_tee, kSingleLine.cross, "", kSingleLine.right_tee);
  return separator;
}

const std::string& BottomBorder() {
  static const std::string border =
      Rule("\x1b[0;1m", kSingleLine.bottom_left, kSingleLine.bottom_tee, "\x1b[37m",
           kSingleLine.bottom_right);
  return border;
}

constexpr std::string_view kHeading =
    "\x1b[0;1;30m\xb3            \x1b[36mGambler Name             \x1b[30m\xb3 \x1b[32mTime In "
    "\x1b[30m\xb3\x1b[0;32m Time Out \x1b[1;30m\xb3";

void DrawPageHead(const Visit& visit) {
  Door& door = visit.door;
  DrawTitleBar(door);
  MoveCursor(door, {1, 24});
  DrawStatusBar(visit);
  WriteAt(door, {kBoardColumn, 2}, kRulesWrittenIn, TopBorder());
  WriteAt(door, {kBoardColumn, 3}, kRulesWrittenIn, kHeading);
  WriteAt(door, {kBoardColumn, 4}, kRulesWrittenIn, Separator());
}

// An hour or a minute as TwoDigits writes it, without a string of its own below 100.
class TimeDigits {
 public:
  explicit TimeDigits(uint16_t value) {
    if (value < 100) {
      small_[0] = char('0' + value / 10);
      small_[1] = char('0' + value % 10);
      text_ = std::string_view(small_, 2);
    } else {
      large_ = TwoDigits(value);
      text_ = large_;
    }
  }
  TimeDigits(const TimeDigits&) = delete;
  TimeDigits& operator=(const TimeDigits&) = delete;
  std::string_view text() const { return text_; }

 private:
  char small_[2] = {};
  std::string large_;
  std::string_view text_;
};

// Each line of the list goes to the console in one write: the bytes of its WriteAt and its five
// DoorWrite calls.
void DrawVisit(OutputBatch& line, int row, const TodayRecord& listed) {
  static constexpr std::string_view kBlanks(
      "                                   ");  // kNameWidth of them
  static_assert(kBlanks.size() == kNameWidth);
  const std::string name = ShownAsText(listed.Name);
  // A longer name is not cut: the rest of its line moves to the right.
  const std::string_view padding = kBlanks.substr(std::min(name.size(), kNameWidth));
  line.GotoXY(row, kBoardColumn);
  line.Write(kFrameColour, {"\xb3 "});
  line.Write(kListColour, {"\x1b[0;1;36m", name, padding, "\x1b[0;1;30m \xb3  "});
  line.Write(kListColour, {"\x1b[0;1;32m", TimeDigits(listed.InHour).text(), ":"});
  line.Write(kListColour,
             {"\x1b[0;1;32m", TimeDigits(listed.InMinute).text(), "\x1b[0;1;30m  \xb3  "});
  line.Write(kListColour, {"\x1b[0;32m", TimeDigits(listed.OutHour).text(), ":"});
  line.Write(kListColour,
             {"\x1b[0;32m", TimeDigits(listed.OutMinute).text(), "\x1b[0;1;30m   \xb3"});
  line.Send();
}

}  // namespace

CommandResult ShowTodaysPlayers(Visit& visit) {
  Door& door = visit.door;
  DoorClearScreen(door);
  RecordFile file =
      RecordFile::Open(visit.files, visit.CasinoFile(kTodayFileName), TodayRecord::kSize);
  DrawPageHead(visit);
  int row = kFirstListRow;
  // The list is read in blocks and each line decoded into a record of its own: the gambler's own
  // line (visit.today) stays as it is.
  RecordReader list(file, TodayRecord::kSize);
  OutputBatch line(door);
  for (auto bytes = list.Next(); !bytes.empty(); bytes = list.Next()) {
    DrawVisit(line, row, DecodeTodayRecord(bytes.first<TodayRecord::kSize>()));
    ++row;
    if (row == kFullPageRow && list.HasNext()) {
      WriteAt(door, {kBoardColumn, row}, kRulesWrittenIn, BottomBorder());
      PromptForEnter(door, kPrompt);
      DoorClearScreen(door);
      DrawPageHead(visit);
      row = kFirstListRow;
    }
  }
  WriteAt(door, {kBoardColumn, row}, kRulesWrittenIn, BottomBorder());
  PromptForEnter(door, kPrompt);
  file.Close();
  return CommandResult::RedrawMenu();
}

}  // namespace vtr

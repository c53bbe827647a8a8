#include "door/timekeeping.h"

#include <string>

#include "common/clamp.h"
#include "common/text.h"
#include "door/output.h"
#include "door/screen_access.h"
#include "platform/process/errors.h"

namespace vtr {

namespace {

constexpr int kStatusTop = 24;
constexpr int kStatusBottom = 25;
constexpr size_t kStatusTextLength = 78;
constexpr uint8_t kStatusAttribute = AttributeOf({pc_colour::kBlack, pc_colour::kLightGrey, 0});
constexpr int kHidePage = 10;

std::string FirstWord(const std::string& text) { return text.substr(0, text.find(' ')); }

std::string AnsiModeText(TerminalMode mode) {
  switch (mode) {
    case TerminalMode::kAnsi:
      return "[ANSI]";
    case TerminalMode::kMono:
      return "[MONO]";
    case TerminalMode::kPlain:
      break;
  }
  return std::string(6, ' ');
}

// The value of the placeholder ~<letter>, or nothing for a letter that is not a placeholder.
bool PlaceholderValue(const Door& door, char letter, std::string& value) {
  switch (letter) {
    case 'B':
      value = FitText(FirstWord(door.session.baud_text) + " Bps", 10);
      return true;
    case 'R':
      value = FitText(std::to_string(door.time.MinutesLeft) + " Min", 8);
      return true;
    case 'S':
      value = FitText(std::to_string(door.session.security_level), 6);
      return true;
    case 'A':
      value = AnsiModeText(door.output.AnsiMode);
      return true;
    case 'C':
      value = ClockText(door.clock.Now());
      return true;
    default:
      return false;
  }
}

void FillPageOne(Door& door) {
  const TimeState& time = door.time;
  std::string first = "Program started on: " + time.start_date + " at " +
                      time.start_time.substr(0, 5) + "   Current Time : ~C   ~R Left";
  if (first.size() > kStatusTextLength) first.resize(kStatusTextLength);
  std::string second = "Flags:";
  const char letters[] = {'A', 'B', 'C', 'D'};
  const auto& flags = door.session.flags;
  for (size_t flag = 0; flag < flags.size(); ++flag) {
    second += "  ";
    second += letters[flag];
    second += ":[" + FitText(flags[flag], 8) + "]";
  }
  second += std::string("   [Snoop ") + (door.status.SnoopFlag ? "ON" : "OFF") + "]";
  door.status.pages[0] = {first, second};
}

// The minutes left never wrap around when they keep counting after the end has begun.
void CountMinute(TimeState& time) { time.MinutesLeft = ClampToI16(time.MinutesLeft - 1); }

}  // namespace

void DoorCheckTime(Door& door) {
  TimeState& time = door.time;
  DateTime now = door.clock.Now();
  auto five_seconds = static_cast<uint16_t>((now.minute * 60 + now.second) / 5);
  if (five_seconds != time.last_five_second_stamp) {
    time.last_five_second_stamp = five_seconds;
    if (door.status.StatusLineOn) DrawStatusLine(door);
  }
  auto minute = static_cast<uint16_t>(now.hour * 60 + now.minute);
  if (minute != time.last_minute_stamp) {
    time.last_minute_stamp = minute;
    CountMinute(time);
    if (door.status.StatusLineOn) DrawStatusLine(door);
    if (time.MinutesLeft <= 0 && !door.shutdown.ending) StopProgram(kTimeLimitExitCode);
  }
}

std::string ExpandStatusText(const Door& door, const std::string& text) {
  std::string line = text;
  size_t from = 0;
  for (size_t tilde; (tilde = line.find('~', from)) != std::string::npos;) {
    std::string value;
    if (tilde + 1 < line.size() && PlaceholderValue(door, line[tilde + 1], value)) {
      line.replace(tilde, 2, value);
      if (line.size() > kStatusTextLength) line.resize(kStatusTextLength);
      // The value itself is never searched for placeholders.
      from = tilde + value.size();
    } else {
      line[tilde] = '?';
      from = tilde + 1;
    }
  }
  return line;
}

namespace {

// A status row as the border and the text leave it: a blank, the text padded to its 78 columns,
// a blank (black on light grey throughout, as the border paints it).
std::string StatusRow(const Door& door, const std::string& text) {
  return " " + FitText(ExpandStatusText(door, text), kStatusTextLength) + " ";
}

}  // namespace

void DrawStatusLine(Door& door) {
  MoveCursorAboveStatusLine(door);
  const Position cursor = door.console.cursor();
  FillPageOne(door);
  int page_number = door.status.StatusPage;
  if (page_number < 1 || page_number > kHidePage) page_number = 1;
  const auto& page = door.status.pages[static_cast<size_t>(page_number - 1)];
  // Each row is written whole, the blank grey cells of the style-0 border around the text, in
  // one write: a redraw that changes no cell then sends nothing to the caller.
  ScreenWriteAt(door, {1, kStatusTop}, kStatusAttribute, StatusRow(door, page[0]));
  ScreenWriteAt(door, {1, kStatusBottom}, kStatusAttribute, StatusRow(door, page[1]));
  door.console.MoveLocalCursor(cursor);
}

void SysopKey(Door& door, int page) {
  if (page < 1 || page > kHidePage) return;
  StatusLineState& status = door.status;
  status.StatusLineOn = true;
  status.StatusPage = page;
  if (page == kHidePage) {
    status.StatusLineOn = false;
    // The local screen's rows alone: the caller's cursor stays where the caller's stream left it.
    const Position cursor = door.console.cursor();
    for (int status_row = kStatusTop; status_row <= kStatusBottom; ++status_row) {
      door.console.MoveLocalCursor({1, status_row});
      ClearLocalLineEnd(door);
    }
    door.console.MoveLocalCursor(cursor);
  }
  if (status.StatusLineOn) DrawStatusLine(door);
}

void SnoopKey(Door& door) {
  // Local mode: there is no remote caller to stop snooping on, so the flag stays on.
  door.status.SnoopFlag = true;
  DrawStatusLine(door);
}

}  // namespace vtr

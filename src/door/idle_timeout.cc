#include "door/idle_timeout.h"

#include "common/text.h"
#include "door/message_line.h"
#include "door/screen_access.h"
#include "platform/process/errors.h"

namespace vtr {

namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;
constexpr int kSecondsPerMinute = 60;
// A wake-up comes about once a second; a longer step means the clock was set, and counts as one.
constexpr int kLongestStep = 5;

int SecondOfDay(const DateTime& time) { return (time.hour * 60 + time.minute) * 60 + time.second; }

// The warning is drawn straight into the cells of both screens (it is meant for the caller), so
// that the cursor and the colour of what the caller is typing stay where they were; the cells it
// covers on the caller's screen are kept to be put back.
void ShowWarning(Door& door) {
  IdleCount& idle = door.idle;
  idle.hidden_cells.clear();
  for (int column = kMessageColumn; column < kMessageColumn + kMessageWidth; ++column) {
    idle.hidden_cells.push_back(door.console.caller_screen().At({column, kMessageRow}));
  }
  ScreenWriteAt(door, kMessagePlace, AttributeOf(kMessageColour),
                FitText(kIdleWarning, kMessageWidth), Reach::kBothScreens);
  idle.warning_shown = true;
}

// Puts the covered cells back, one write for each run of cells of the same attribute.
void HideWarning(Door& door) {
  IdleCount& idle = door.idle;
  const std::vector<Cell>& cells = idle.hidden_cells;
  for (size_t start = 0; start < cells.size();) {
    size_t end = start;
    std::string characters;
    while (end < cells.size() && cells[end].attribute == cells[start].attribute) {
      characters += char(cells[end].character);
      ++end;
    }
    ScreenWriteAt(door, {kMessageColumn + int(start), kMessageRow}, cells[start].attribute,
                  characters, Reach::kBothScreens);
    start = end;
  }
  idle.hidden_cells.clear();
  idle.warning_shown = false;
}

}  // namespace

std::optional<int> ParseIdleMinutes(std::string_view text) {
  std::optional<uint32_t> minutes = WholeNumber(Trim(text));
  if (!minutes || *minutes > uint32_t(kMaxIdleMinutes)) return std::nullopt;
  return int(*minutes);
}

void StartIdleWait(Door& door) { door.idle.last_second = SecondOfDay(door.clock.Now()); }

void CountIdleTime(Door& door) {
  IdleCount& idle = door.idle;
  if (idle.limit_minutes <= 0 || door.shutdown.ending) return;
  int second = SecondOfDay(door.clock.Now());
  // Past midnight the second of the day starts again from 0.
  int step = (second - idle.last_second + kSecondsPerDay) % kSecondsPerDay;
  idle.last_second = second;
  if (step == 0) return;
  idle.seconds += step <= kLongestStep ? step : 1;
  int limit = idle.limit_minutes * kSecondsPerMinute;
  if (idle.seconds >= limit) throw CallerHungUp(HangUpCause::kIdle);
  if (idle.seconds >= limit - kSecondsPerMinute && !idle.warning_shown) ShowWarning(door);
}

void ResetIdleCount(Door& door) {
  if (door.idle.warning_shown) HideWarning(door);
  door.idle.seconds = 0;
}

}  // namespace vtr

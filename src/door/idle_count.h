#pragma once

#include <vector>

#include "platform/screen/shadow_screen.h"

namespace vtr {

// The idle time-out's count (door/idle_timeout.h): the seconds the key waits have seen pass since
// the caller's last key.
struct IdleCount {
  int limit_minutes = 0;  // 0: no time-out; the door's start-up sets it
  int seconds = 0;
  int last_second = 0;  // the second of the day at the last wake-up
  bool warning_shown = false;
  std::vector<Cell> hidden_cells;  // the message line's cells under the warning
};

}  // namespace vtr

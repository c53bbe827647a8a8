#pragma once

#include <cstdint>
#include <string>

namespace vtr {

// The visit's time left and the clock stamps its count moves by (door/timekeeping.h).
struct TimeState {
  int16_t MinutesLeft = 5;
  uint16_t last_minute_stamp = 0;
  uint16_t last_five_second_stamp = 0;
  // The console's count of waits when output last checked the time (Console::waits); output
  // checks the time once between two waits (-1: not yet).
  int output_checked_at_wait = -1;
  // When the program started, as the status line and the birthday check show it.
  std::string start_date;  // MM-DD-YY
  std::string start_time;  // HH:MM:SS
};

}  // namespace vtr

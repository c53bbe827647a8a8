#pragma once

#include <cstdint>
#include <string>

namespace vtr {

// The visit's time left and the clock stamps its count moves by (door/timekeeping.h).
struct TimeState {
  int16_t MinutesLeft = 5;
  uint16_t last_minute_stamp = 0;
  uint16_t last_five_second_stamp = 0;
  // When the program started, as the status line and the birthday check show it.
  std::string start_date;  // MM-DD-YY
  std::string start_time;  // HH:MM:SS
};

}  // namespace vtr

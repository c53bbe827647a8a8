#pragma once

#include <chrono>

namespace vtr {

// The local date and time of day, as the door reads them.
struct DateTime {
  int year = 1994;
  int month = 1;        // 1-12
  int day = 1;          // 1-31
  int day_of_week = 6;  // 0 = Sunday ... 6 = Saturday
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

class Clock {
 public:
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  virtual ~Clock() = default;
  virtual DateTime Now() = 0;
  virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

}  // namespace vtr

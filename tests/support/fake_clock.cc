/*
 * Holds a time in milliseconds that Set places and Sleep moves on, and splits it into calendar
 * fields each time Now is called. No time zone comes in, so the fields read back as they were set.
 */
#include "support/fake_clock.h"

namespace vtr::testing {

using namespace std::chrono;

FakeClock::FakeClock() { Set(1994, 3, 14, 21, 5, 33); }

void FakeClock::Set(int year, int month, int day, int hour, int minute, int second) {
  sys_days date = year_month_day{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                                 std::chrono::day{unsigned(day)}};
  now_ = time_point_cast<milliseconds>(date + hours{hour} + minutes{minute} + seconds{second});
}

DateTime FakeClock::Now() {
  sys_days date = floor<days>(now_);
  year_month_day ymd{date};
  hh_mm_ss<milliseconds> time{now_ - date};
  DateTime result;
  result.year = int(ymd.year());
  result.month = int(unsigned(ymd.month()));
  result.day = int(unsigned(ymd.day()));
  // Counts from Sunday as 0, so the starting Monday gives 1.
  result.day_of_week = int(weekday{date}.c_encoding());
  result.hour = int(time.hours().count());
  result.minute = int(time.minutes().count());
  result.second = int(time.seconds().count());
  // Cuts off rather than rounds: 457 ms gives 45.
  result.hundredths = int(time.subseconds().count() / 10);
  return result;
}

void FakeClock::Sleep(milliseconds duration) {
  now_ += duration;
  slept_ += duration;
}

}  // namespace vtr::testing

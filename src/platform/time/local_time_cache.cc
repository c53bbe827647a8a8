/*
 * Turns seconds into a local date and time, reusing the last conversion while the second stays the
 * same.
 */
#include "platform/time/local_time_cache.h"

namespace vtr {

DateTime LocalTimeCache::At(time_t seconds, int hundredths) {
  // An empty second_ equals no time, so the first call converts.
  if (second_ != seconds) {
    local_ = convert_(seconds);
    second_ = seconds;
  }
  DateTime now = local_;
  now.hundredths = hundredths;
  return now;
}

DateTime LocalDateTime(time_t seconds) {
  tm local{};
  localtime_r(&seconds, &local);
  DateTime result;
  // tm counts years from 1900 and months from 0: 94 and 0 become 1994 and 1.
  result.year = local.tm_year + 1900;
  result.month = local.tm_mon + 1;
  result.day = local.tm_mday;
  result.day_of_week = local.tm_wday;
  result.hour = local.tm_hour;
  result.minute = local.tm_min;
  // A leap second (60) reads as the last second of the minute.
  result.second = local.tm_sec > 59 ? 59 : local.tm_sec;
  result.hundredths = 0;
  return result;
}

}  // namespace vtr

#pragma once

#include <time.h>

#include <functional>
#include <optional>

#include "platform/time/clock.h"

namespace vtr {

// The local date and time of one second of the system clock, converted once. The door looks at
// the time around every piece of output and every key wait, and turning seconds into a date and
// time of day (the time zone's rules) costs far more than reading the clock: within one second
// only the hundredths move, so only they are taken afresh.
class LocalTimeCache final {
 public:
  // Turns seconds since the epoch into the local date and time (hundredths left at 0).
  using Convert = std::function<DateTime(time_t seconds)>;

  explicit LocalTimeCache(Convert convert) : convert_(std::move(convert)) {}

  DateTime At(time_t seconds, int hundredths);

 private:
  Convert convert_;
  std::optional<time_t> second_;  // the second `local_` belongs to
  DateTime local_;
};

// The system's own conversion (localtime_r), a leap second read as the minute's last second.
DateTime LocalDateTime(time_t seconds);

}  // namespace vtr

#pragma once

#include "platform/time/clock.h"
#include "platform/time/local_time_cache.h"

namespace vtr {

// The machine's local time; Sleep really waits.
class SystemClock final : public Clock {
 public:
  DateTime Now() override;
  void Sleep(std::chrono::milliseconds duration) override;

 private:
  LocalTimeCache local_time_{LocalDateTime};
};

}  // namespace vtr

#pragma once

#include "platform/clock.h"

namespace vtr {

// The machine's local time; Sleep really waits.
class SystemClock : public Clock {
 public:
  DateTime Now() override;
  void Sleep(std::chrono::milliseconds duration) override;
};

}  // namespace vtr

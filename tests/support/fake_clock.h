#pragma once

#include <chrono>

#include "platform/time/clock.h"

namespace vtr::testing {

// A clock that moves only when told to: a delay advances it at once and costs no real time.
class FakeClock final : public Clock {
 public:
  // 1994-03-14 (a Monday) at 21:05:33 unless set otherwise.
  FakeClock();
  void Set(int year, int month, int day, int hour, int minute, int second = 0);
  void Advance(std::chrono::milliseconds duration) { now_ += duration; }

  DateTime Now() override;
  void Sleep(std::chrono::milliseconds duration) override;

  std::chrono::milliseconds slept() const { return slept_; }

 private:
  std::chrono::sys_time<std::chrono::milliseconds> now_;
  std::chrono::milliseconds slept_{0};
};

}  // namespace vtr::testing

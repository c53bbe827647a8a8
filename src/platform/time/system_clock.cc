#include "platform/time/system_clock.h"

#include <time.h>

#include <cerrno>

namespace vtr {

DateTime SystemClock::Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return local_time_.At(now.tv_sec, static_cast<int>(now.tv_nsec / 10'000'000));
}

void SystemClock::Sleep(std::chrono::milliseconds duration) {
  if (duration.count() <= 0) return;
  timespec left{static_cast<time_t>(duration.count() / 1000),
                static_cast<long>(duration.count() % 1000) * 1'000'000L};
  // A signal cuts the sleep short: sleep on for what is left.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace vtr

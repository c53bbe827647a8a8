#include "platform/system_random.h"

namespace vtr {

void SystemRandom::Reseed(const DateTime& now) {
  // As the old run-time library's Randomize: the DOS time of day, hour and minute in the high
  // word, second and hundredths in the low word.
  uint32_t seed = (static_cast<uint32_t>(now.hour & 0xff) << 24) |
                  (static_cast<uint32_t>(now.minute & 0xff) << 16) |
                  (static_cast<uint32_t>(now.second & 0xff) << 8) |
                  static_cast<uint32_t>(now.hundredths & 0xff);
  engine_.seed(seed);
}

uint32_t SystemRandom::Below(uint32_t range) {
  if (range <= 1) return 0;
  std::uniform_int_distribution<uint32_t> draw(0, range - 1);
  return draw(engine_);
}

}  // namespace vtr

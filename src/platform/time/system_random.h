#pragma once

#include <random>

#include "platform/time/random_source.h"

namespace vtr {

// The production generator. Every re-seed mixes fresh entropy of the operating system with the
// time of day: whoever knows the time and the generator still cannot tell the next draw.
class SystemRandom final : public RandomSource {
 public:
  SystemRandom();
  void Reseed(const DateTime& now) override;
  uint32_t Below(uint32_t range) override;

 private:
  std::mt19937 engine_;
};

}  // namespace vtr

/*
 * Draws numbers from a Mersenne Twister that starts out alike in each run until reseeded.
 */
#pragma once

#include <random>

#include "platform/random_source.h"

namespace vtr {

class SystemRandom : public RandomSource {
 public:
  void Reseed(const DateTime& now) override;
  uint32_t Below(uint32_t range) override;

 private:
  std::mt19937 engine_{12345u};
};

}  // namespace vtr

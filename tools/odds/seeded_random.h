#pragma once

#include <cstdint>
#include <random>

#include "platform/time/random_source.h"

namespace vtr {

// One generator for a whole run, seeded once: the re-seeds before each draw are left out, so a
// run with the same seed draws the same numbers.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(uint32_t seed) : engine_(seed) {}
  void Reseed(const DateTime&) override {}
  uint32_t Below(uint32_t range) override {
    if (range <= 1) return 0;
    return std::uniform_int_distribution<uint32_t>(0, range - 1)(engine_);
  }

 private:
  std::mt19937 engine_;
};

}  // namespace vtr

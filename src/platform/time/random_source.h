#pragma once

#include <cstdint>

#include "platform/time/clock.h"

namespace vtr {

// A uniform generator that the games re-seed from the time of day before each draw (the
// production one mixes fresh entropy into every re-seed; tests script the values).
class RandomSource {
 public:
  RandomSource() = default;
  RandomSource(const RandomSource&) = delete;
  RandomSource& operator=(const RandomSource&) = delete;
  virtual ~RandomSource() = default;
  virtual void Reseed(const DateTime& now) = 0;
  // A uniformly random integer in [0, range); range is at least 1.
  virtual uint32_t Below(uint32_t range) = 0;
};

}  // namespace vtr

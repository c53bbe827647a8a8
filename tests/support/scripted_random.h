#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <vector>

#include "platform/time/random_source.h"

namespace vtr::testing {

// A random source that gives the values it is told to, in order. A draw with no value left, or a
// value outside the draw's range, fails the test.
class ScriptedRandom final : public RandomSource {
 public:
  ScriptedRandom& Values(std::initializer_list<uint32_t> values);
  ScriptedRandom& Values(const std::vector<uint32_t>& values);
  void Reseed(const DateTime& now) override;
  uint32_t Below(uint32_t range) override;

  int reseeds() const { return reseeds_; }
  bool done() const { return values_.empty(); }

 private:
  std::deque<uint32_t> values_;
  int reseeds_ = 0;
};

}  // namespace vtr::testing

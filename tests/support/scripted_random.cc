/*
 * Replays a queue of scripted numbers in place of random ones: Values adds at the back and Below
 * takes from the front, so several calls join into one script.
 */
#include "support/scripted_random.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vtr::testing {

ScriptedRandom& ScriptedRandom::Values(std::initializer_list<uint32_t> values) {
  values_.insert(values_.end(), values.begin(), values.end());
  return *this;
}

ScriptedRandom& ScriptedRandom::Values(const std::vector<uint32_t>& values) {
  values_.insert(values_.end(), values.begin(), values.end());
  return *this;
}

void ScriptedRandom::Reseed(const DateTime&) { ++reseeds_; }

uint32_t ScriptedRandom::Below(uint32_t range) {
  if (values_.empty()) {
    ADD_FAILURE() << "A random draw below " << range << " with no scripted value left.";
    throw std::logic_error("random script exhausted");
  }
  uint32_t value = values_.front();
  values_.pop_front();
  // EXPECT_LT does not stop the test, so the value is still returned.
  EXPECT_LT(value, range) << "scripted random value outside the draw's range";
  return value;
}

}  // namespace vtr::testing

/*
 * Spins the wheel 36000 times and checks that the numbers 1 to 36 come up about 1000 times each
 * and that nothing outside that range is drawn.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "games/wheel/roulette.h"
#include "games/wheel_fixture.h"

namespace vtr::testing {
namespace {

using RouletteDistribution = WheelDrawFixture;

TEST_F(RouletteDistribution, EachNumberFrom1To36ComesUpAsOftenAsAnother) {
  constexpr int kPerNumber = 1000;
  // Index 0 stays empty so that a number is its own index.
  std::vector<int> counts(37, 0);
  for (int spin = 0; spin < 36 * kPerNumber; ++spin) {
    const int number = SpinRouletteWheel(visit);
    ASSERT_GE(number, 1);
    ASSERT_LE(number, 36);
    ++counts[number];
    clock.Advance(std::chrono::milliseconds(1500));  // a spin shows its number for 1.5 s
  }
  std::vector<double> expected(37, kPerNumber);
  expected[0] = 0;
  ExpectNear(counts, expected, 0.15);
}

}  // namespace
}  // namespace vtr::testing

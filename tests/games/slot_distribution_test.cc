/*
 * Draws 34000 slot windows and checks that the 17 draw values come up evenly and that each symbol
 * appears in proportion to the number of values it owns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "games/wheel/slot_lines.h"
#include "games/wheel/slot_machine.h"
#include "games/wheel_fixture.h"

namespace vtr::testing {
namespace {

using SlotDistribution = WheelDrawFixture;

TEST_F(SlotDistribution, WindowValuesAreEvenAndSymbolsFollowTheirShares) {
  constexpr int kPerValue = 2000;
  constexpr int kDraws = 17 * kPerValue;
  std::vector<int> values(18, 0);
  std::vector<int> symbols(7, 0);
  for (int draw = 0; draw < kDraws; ++draw) {
    const uint8_t v = DrawSlotWindowValue(visit);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 17);
    ++values[v];
    ++symbols[SlotSymbolOfValue(v)];
  }
  // Index 0 is no draw value; each of the others is expected 2000 times, so CHERRY with five
  // values comes to 10000.
  std::vector<double> expected_values(18, kPerValue);
  expected_values[0] = 0;
  ExpectNear(values, expected_values, 0.15);
  // V.T.R 1, BAR 2, SEVEN 2, CHERRY 5, ORANGE 3, APPLE 4 of the 17 values.
  ExpectNear(symbols,
             {0, 1.0 * kPerValue, 2.0 * kPerValue, 2.0 * kPerValue, 5.0 * kPerValue,
              3.0 * kPerValue, 4.0 * kPerValue},
             0.1);
}

}  // namespace
}  // namespace vtr::testing

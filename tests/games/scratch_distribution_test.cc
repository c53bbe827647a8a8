/*
 * Draws 8000 scratch cells and checks that each symbol from 1 to 4 turns up close to its even
 * share of 2000.
 */
#include <gtest/gtest.h>

#include <vector>

#include "games/wheel/scratch_lotto.h"
#include "games/wheel_fixture.h"

namespace vtr::testing {
namespace {

using ScratchDistribution = WheelDrawFixture;

TEST_F(ScratchDistribution, EachCellShowsX1ToX4EquallyOften) {
  constexpr int kPerSymbol = 2000;
  std::vector<int> counts(5, 0);
  for (int cell = 0; cell < 4 * kPerSymbol; ++cell) {
    const uint8_t symbol = DrawScratchCell(visit);
    ASSERT_GE(symbol, 1);
    ASSERT_LE(symbol, 4);
    ++counts[symbol];
  }
  // Index 0 is no symbol, so its expected count is zero.
  ExpectNear(counts, {0, kPerSymbol, kPerSymbol, kPerSymbol, kPerSymbol}, 0.15);
}

}  // namespace
}  // namespace vtr::testing

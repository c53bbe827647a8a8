// The draws of Roulette, Scratch Lotto and the Slot Machine from the production random source.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include "games/wheel/roulette.h"
#include "games/wheel/scratch_lotto.h"
#include "games/wheel/slot_lines.h"
#include "games/wheel/slot_machine.h"
#include "games/wheel_fixture.h"

namespace vtr::testing {
namespace {

using WheelDistribution = WheelDrawFixture;

// How often each value came up in `draws` draws (indexed by the value); every value must lie
// between `first` and `last`.
std::vector<int> CountDraws(int draws, int first, int last, const std::function<int()>& draw) {
  std::vector<int> counts(size_t(last + 1), 0);
  for (int i = 0; i < draws; ++i) {
    const int value = draw();
    if (value < first || value > last) {
      ADD_FAILURE() << "drew " << value;
      break;
    }
    ++counts[size_t(value)];
  }
  return counts;
}

// `per_value` expected for each value from `first` to `last`, none below `first`.
std::vector<double> Evenly(int first, int last, double per_value) {
  std::vector<double> expected(size_t(last + 1), per_value);
  for (int value = 0; value < first; ++value) expected[size_t(value)] = 0;
  return expected;
}

TEST_F(WheelDistribution, EachRouletteNumberFrom1To36ComesUpAsOftenAsAnother) {
  constexpr int kPerNumber = 1000;
  const std::vector<int> counts = CountDraws(36 * kPerNumber, 1, 36, [&] {
    const int number = SpinRouletteWheel(visit);
    clock.Advance(std::chrono::milliseconds(1500));  // a spin shows its number for 1.5 s
    return number;
  });
  ExpectNear(counts, Evenly(1, 36, kPerNumber), 0.15);
}

TEST_F(WheelDistribution, EachScratchCellShowsX1ToX4EquallyOften) {
  constexpr int kPerSymbol = 2000;
  const std::vector<int> counts =
      CountDraws(4 * kPerSymbol, 1, 4, [&] { return DrawScratchCell(visit); });
  ExpectNear(counts, Evenly(1, 4, kPerSymbol), 0.15);
}

TEST_F(WheelDistribution, SlotWindowValuesAreEvenAndSymbolsFollowTheirShares) {
  constexpr int kPerValue = 2000;
  std::vector<int> symbols(7, 0);
  const std::vector<int> values = CountDraws(17 * kPerValue, 1, 17, [&] {
    const uint8_t value = DrawSlotWindowValue(visit);
    if (value >= 1 && value <= 17) ++symbols[SlotSymbolOfValue(value)];
    return value;
  });
  ExpectNear(values, Evenly(1, 17, kPerValue), 0.15);
  // V.T.R 1, BAR 2, SEVEN 2, CHERRY 5, ORANGE 3, APPLE 4 of the 17 values.
  ExpectNear(symbols,
             {0, 1.0 * kPerValue, 2.0 * kPerValue, 2.0 * kPerValue, 5.0 * kPerValue,
              3.0 * kPerValue, 4.0 * kPerValue},
             0.1);
}

}  // namespace
}  // namespace vtr::testing

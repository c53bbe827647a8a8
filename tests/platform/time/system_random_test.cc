#include "platform/time/system_random.h"

#include <gtest/gtest.h>

#include <vector>

namespace vtr {
namespace {

std::vector<uint32_t> Draws(SystemRandom& random, int count) {
  std::vector<uint32_t> draws;
  for (int i = 0; i < count; ++i) draws.push_back(random.Below(1u << 30));
  return draws;
}

// Knowing the time of day of a re-seed must not tell the draws after it: two generators
// re-seeded at the same hundredth draw differently (eight draws of 30 bits each agree only by an
// impossible chance).
TEST(SystemRandomTest, TheTimeOfDayAloneNeverDeterminesTheDraws) {
  DateTime now;
  now.hour = 21;
  now.minute = 5;
  now.second = 33;
  now.hundredths = 7;
  SystemRandom first;
  SystemRandom second;
  first.Reseed(now);
  second.Reseed(now);
  EXPECT_NE(Draws(first, 8), Draws(second, 8));
  // Nor does re-seeding the same generator at the same time repeat its draws.
  first.Reseed(now);
  const std::vector<uint32_t> before = Draws(first, 8);
  first.Reseed(now);
  EXPECT_NE(Draws(first, 8), before);
}

TEST(SystemRandomTest, DrawsStayBelowTheirRange) {
  SystemRandom random;
  random.Reseed(DateTime{});
  std::vector<int> seen(7, 0);
  for (int i = 0; i < 7000; ++i) {
    const uint32_t value = random.Below(7);
    ASSERT_LT(value, 7u);
    seen[value] += 1;
  }
  for (int count : seen) EXPECT_GT(count, 0);
  EXPECT_EQ(random.Below(1), 0u);
}

}  // namespace
}  // namespace vtr

#include "odds/return_estimate.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/test_names.h"

namespace vtr::testing {
namespace {

struct EstimateCase {
  const char* name;
  std::vector<std::pair<double, double>> rounds;  // staked, returned
  double mean;
  double half_width;
};

class ReturnEstimateTest : public ::testing::TestWithParam<EstimateCase> {};

// The mean is all chips back over all chips staked; the half-width is 1.96 standard errors of
// the rounds' residuals (returned - mean x staked), scaled by the mean stake.
TEST_P(ReturnEstimateTest, GivesTheRatioAndItsInterval) {
  ReturnEstimate estimate;
  for (const auto& [staked, returned] : GetParam().rounds) estimate.Add(staked, returned);
  EXPECT_EQ(estimate.rounds(), static_cast<int64_t>(GetParam().rounds.size()));
  EXPECT_NEAR(estimate.Mean(), GetParam().mean, 1e-9);
  EXPECT_NEAR(estimate.HalfWidth(), GetParam().half_width, 1e-5);
  EXPECT_NEAR(estimate.Low(), GetParam().mean - GetParam().half_width, 1e-5);
  EXPECT_NEAR(estimate.High(), GetParam().mean + GetParam().half_width, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, ReturnEstimateTest,
    ::testing::Values(
        EstimateCase{.name = "no round", .rounds = {}, .mean = 0, .half_width = 0},
        EstimateCase{.name = "one round has no interval",
                     .rounds = {{10, 25}},
                     .mean = 2.5,
                     .half_width = 0},
        EstimateCase{.name = "equal returns",
                     .rounds = {{10, 20}, {10, 20}, {10, 20}},
                     .mean = 2,
                     .half_width = 0},
        // Residuals -1 and +1: variance 2, standard error 1.
        EstimateCase{.name = "a loss and a double",
                     .rounds = {{1, 0}, {1, 2}},
                     .mean = 1,
                     .half_width = 1.959964},
        // 4 back for 4 staked; residuals +1 and -1 over a mean stake of 2.
        EstimateCase{.name = "unequal stakes",
                     .rounds = {{1, 2}, {3, 2}},
                     .mean = 1,
                     .half_width = 0.979982},
        // Returns 0, 0, 0, 36 on stakes of 1: mean 9, residuals -9, -9, -9, 27, variance 324.
        EstimateCase{.name = "one straight win in four",
                     .rounds = {{1, 0}, {1, 0}, {1, 0}, {1, 36}},
                     .mean = 9,
                     .half_width = 1.959964 * 9}),
    [](const auto& info) { return TestName(info.param.name); });

TEST(ReturnEstimate, HoldsTheValuesInsideItsInterval) {
  ReturnEstimate estimate;
  estimate.Add(1, 0);
  estimate.Add(1, 2);
  EXPECT_TRUE(estimate.Holds(1));
  EXPECT_TRUE(estimate.Holds(2.95));
  EXPECT_FALSE(estimate.Holds(2.97));
  EXPECT_FALSE(estimate.Holds(-0.97));
}

}  // namespace
}  // namespace vtr::testing

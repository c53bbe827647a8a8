/*
 * Estimates the return as a ratio of running sums, so no single round has to be stored.
 */
#include "odds/return_estimate.h"

#include <algorithm>
#include <cmath>

namespace vtr {

namespace {

constexpr double kNormalQuantile95 = 1.959964;

}  // namespace

void ReturnEstimate::Add(double staked, double returned) {
  ++rounds_;
  staked_ += staked;
  returned_ += returned;
  staked_squares_ += staked * staked;
  returned_squares_ += returned * returned;
  cross_ += staked * returned;
}

double ReturnEstimate::Mean() const { return staked_ > 0 ? returned_ / staked_ : 0; }

double ReturnEstimate::HalfWidth() const {
  if (rounds_ < 2 || staked_ <= 0) return 0;
  const double n = static_cast<double>(rounds_);
  const double r = Mean();
  // Sum of (returned - r x staked)^2, divided by n - 1: the residuals' variance.
  const double residuals = returned_squares_ - 2 * r * cross_ + r * r * staked_squares_;
  // Rounding can leave the expanded sum slightly negative when returns are proportional to stakes;
  // the clamp keeps sqrt from giving NaN.
  const double variance = std::max(residuals, 0.0) / (n - 1);
  const double mean_stake = staked_ / n;
  // Dividing by the mean stake turns chips per round into chips per chip staked.
  return kNormalQuantile95 * std::sqrt(variance / n) / mean_stake;
}

}  // namespace vtr

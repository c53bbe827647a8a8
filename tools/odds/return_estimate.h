#pragma once

#include <cstdint>

namespace vtr {

// The return to the player of many rounds: what came back per chip staked, with the normal
// approximation's interval around it.
class ReturnEstimate final {
 public:
  // One round: `returned` chips came back (the stake included) for `staked` chips.
  void Add(double staked, double returned);

  int64_t rounds() const { return rounds_; }
  // Chips returned per chip staked over all rounds; 0 before the first round.
  double Mean() const;
  // Half the width of the 95 % confidence interval of Mean(): 1.96 standard errors of the
  // rounds' returns (the ratio estimator's error); 0 below two rounds.
  double HalfWidth() const;
  double Low() const { return Mean() - HalfWidth(); }
  double High() const { return Mean() + HalfWidth(); }
  bool Holds(double value) const { return Low() <= value && value <= High(); }

 private:
  int64_t rounds_ = 0;
  double staked_ = 0;
  double returned_ = 0;
  // Sums over the rounds for the variance of returned - Mean() x staked.
  double staked_squares_ = 0;
  double returned_squares_ = 0;
  double cross_ = 0;
};

}  // namespace vtr

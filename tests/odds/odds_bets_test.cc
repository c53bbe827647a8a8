#include "odds/odds_bets.h"

#include <gtest/gtest.h>

#include <string_view>

#include "odds/odds_table.h"
#include "odds/return_estimate.h"
#include "odds/seeded_random.h"
#include "support/test_names.h"

namespace vtr::testing {
namespace {

// Rounds enough for an interval a few hundredths wide on the steady bets, played from one seeded
// generator so that the figures are the same on every run.
constexpr int64_t kRounds = 3000;
constexpr uint32_t kSeed = 26;

struct FigureCase {
  std::string_view game;
  std::string_view bet;
  double figure;  // the return measured on the real games, two decimals
};

const OddsBet* FindBet(std::string_view game, std::string_view bet) {
  for (const OddsBet& candidate : OddsBets()) {
    if (candidate.game == game && candidate.bet == bet) return &candidate;
  }
  return nullptr;
}

class PublishedFigureTest : public ::testing::TestWithParam<FigureCase> {};

// The games as the door plays them return what was measured on them before: with no zero every
// Roulette bet pays back what it takes; the Slot Machine and the poker games against a pay table
// or the bank keep most of it; Scratch Lotto and Stud Poker give more than they take.
TEST_P(PublishedFigureTest, LiesInsideTheMeasuredInterval) {
  const OddsBet* bet = FindBet(GetParam().game, GetParam().bet);
  ASSERT_NE(bet, nullptr);
  SeededRandom random(kSeed);
  OddsTable table(random);
  ReturnEstimate estimate;
  for (int64_t round = 0; round < kRounds; ++round) {
    estimate.Add(bet->stake, static_cast<double>(table.PlayRound(*bet, round)));
  }
  EXPECT_TRUE(estimate.Holds(GetParam().figure))
      << estimate.Low() << " - " << estimate.High() << " (mean " << estimate.Mean() << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Bets, PublishedFigureTest,
    ::testing::Values(
        FigureCase{"Roulette", "straight up (1)", 1.00}, FigureCase{"Roulette", "split (2)", 1.00},
        FigureCase{"Roulette", "street (3)", 1.00}, FigureCase{"Roulette", "square (4)", 1.00},
        FigureCase{"Roulette", "line (5)", 1.00}, FigureCase{"Roulette", "dozen (6)", 1.00},
        FigureCase{"Roulette", "column (7)", 1.00}, FigureCase{"Roulette", "red (8)", 1.00},
        FigureCase{"Roulette", "black (9)", 1.00}, FigureCase{"Roulette", "odd (O)", 1.00},
        FigureCase{"Roulette", "even (E)", 1.00}, FigureCase{"Roulette", "low (L)", 1.00},
        FigureCase{"Roulette", "high (H)", 1.00}, FigureCase{"Slot Machine", "one line", 0.26},
        FigureCase{"Scratch Lotto", "one ticket", 1.59},
        FigureCase{"Draw Poker", "standing pat", 0.19},
        FigureCase{"Poker", "staying at once", 0.53},
        FigureCase{"Stud Poker", "never dropping", 1.12}),
    [](const auto& info) {
      return TestName(std::string(info.param.game) + " " + std::string(info.param.bet));
    });

// A round is played from the game's first prompt to its Quit: the same table plays round after
// round of every bet without the keys running out or the table closing.
TEST(OddsTable, PlaysEveryBetRoundAfterRound) {
  SeededRandom random(kSeed);
  OddsTable table(random);
  for (const OddsBet& bet : OddsBets()) {
    for (int64_t round = 0; round < 300; ++round) {
      const int64_t returned = table.PlayRound(bet, round);
      ASSERT_GE(returned, 0) << bet.game << ", " << bet.bet << ", round " << round;
    }
  }
}

}  // namespace
}  // namespace vtr::testing

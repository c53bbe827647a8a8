#include "odds/odds_bets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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

// What a round can bring back is fixed by the game's rules: nothing, or the stake of 10 (5 in
// Poker) times one of the payouts. A round that returned anything else (a stake taken twice, a
// bet registered on the wrong numbers) would show here.
struct PayoutCase {
  std::string_view game;
  std::string_view bet;
  std::vector<int64_t> allowed;  // every return a round may have
};

class PayoutTest : public ::testing::TestWithParam<PayoutCase> {};

TEST_P(PayoutTest, EveryRoundReturnsWhatTheRulesPay) {
  const OddsBet* bet = FindBet(GetParam().game, GetParam().bet);
  ASSERT_NE(bet, nullptr);
  SeededRandom random(kSeed);
  OddsTable table(random);
  std::set<int64_t> seen;
  for (int64_t round = 0; round < 500; ++round) seen.insert(table.PlayRound(*bet, round));
  for (int64_t returned : seen) {
    EXPECT_NE(std::find(GetParam().allowed.begin(), GetParam().allowed.end(), returned),
              GetParam().allowed.end())
        << returned;
  }
  EXPECT_GE(seen.size(), 2u) << "the rounds both win and lose";
}

INSTANTIATE_TEST_SUITE_P(
    Bets, PayoutTest,
    ::testing::Values(
        PayoutCase{"Roulette", "straight up (1)", {0, 360}},
        PayoutCase{"Roulette", "split (2)", {0, 180}},
        PayoutCase{"Roulette", "street (3)", {0, 120}},
        PayoutCase{"Roulette", "square (4)", {0, 90}}, PayoutCase{"Roulette", "line (5)", {0, 60}},
        PayoutCase{"Roulette", "dozen (6)", {0, 30}}, PayoutCase{"Roulette", "red (8)", {0, 20}},
        PayoutCase{"Roulette", "high (H)", {0, 20}},
        // x1 to x10 of the pay table, the stake included; a pair pays nothing.
        PayoutCase{"Draw Poker", "standing pat", {0, 20, 30, 40, 50, 60, 70, 90, 110}},
        // The pot of 5: twice when the bank drops, once on a better tie-break.
        PayoutCase{"Poker", "staying at once", {0, 5, 10}},
        PayoutCase{"Stud Poker", "never dropping", {0, 20}},
        PayoutCase{"Card Match", "places 1 and 2", {0, 20}}),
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

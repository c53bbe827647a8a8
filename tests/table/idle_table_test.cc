// The idle time-out at a game table: the bets' key waits count it like every other key wait.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "door/idle_timeout.h"
#include "platform/process/errors.h"
#include "support/table_fixture.h"
#include "support/visit_fixture.h"
#include "table/bets.h"

namespace vtr::testing {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;

constexpr int kRedColumn = 7;
constexpr int kBlueColumn = 23;
constexpr int kGreenColumn = 39;
constexpr int kStakeRow = 6;

class IdleAtTheTableTest : public TableFixture {
 protected:
  IdleAtTheTableTest() {
    door.idle.limit_minutes = 5;
    visit.ChipsInHand = {50, 0, 0};
  }
  void MakeRedBet() {
    MakeBets(table, {{kRedColumn, kStakeRow}, {kBlueColumn, kStakeRow}, {kGreenColumn, kStakeRow}},
             1, kHiLo);
  }
};

// The bet prompt gives way to the warning and comes back with the first digit of the stake.
TEST_F(IdleAtTheTableTest, TheWarningCoversTheBetPromptUntilAKey) {
  std::string prompt;
  terminal
      .Then([&] {
        prompt = MessageLine();
        EXPECT_EQ(prompt.substr(0, 21), "Please Make Your Bets");
      })
      .Pause(clock, minutes(4))
      .Then([&] { EXPECT_EQ(MessageLine().substr(0, kIdleWarning.size()), kIdleWarning); })
      .Keys("1")
      .Then([&] { EXPECT_EQ(MessageLine(), prompt); })
      .Keys("0\r");
  MakeRedBet();
  EXPECT_EQ(visit.ChipsInHand[kRed], 40);
}

TEST_F(IdleAtTheTableTest, SilenceAtTheBetPromptEndsTheVisitAsAHangUp) {
  terminal.Pause(clock, seconds(300)).Keys("10\r");
  EXPECT_EQ(HangUpCauseOf([&] { MakeRedBet(); }), HangUpCause::kIdle);
}

}  // namespace
}  // namespace vtr::testing

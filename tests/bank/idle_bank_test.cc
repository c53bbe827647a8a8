// The idle time-out at the bank: the amount prompts' key waits count it like every other.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "door/idle_timeout.h"
#include "support/bank_fixture.h"

namespace vtr::testing {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;

class IdleAtTheBankTest : public BankFixture {
 protected:
  IdleAtTheBankTest() { door.idle.limit_minutes = 5; }
};

// The deposit prompt gives way to the warning and comes back, with the digit, at the first key.
TEST_F(IdleAtTheBankTest, TheWarningCoversTheAmountPromptUntilAKey) {
  std::string prompt;
  terminal
      .Then([&] {
        prompt = MessageLine();
        EXPECT_EQ(prompt.substr(0, 26), "Please Enter Amount (60) :");
      })
      .Pause(clock, minutes(4))
      .Then([&] { EXPECT_EQ(MessageLine(), FitText(kIdleWarning, 60)); })
      .Keys("2")
      .Then([&] { EXPECT_EQ(MessageLine(), prompt.substr(0, 27) + "2" + prompt.substr(28)); });
  Run('Q', "5\r");
  EXPECT_EQ(visit.gambler.Account[kRed], 25);
  EXPECT_EQ(visit.user.TimeLeft, 95);
}

TEST_F(IdleAtTheBankTest, SilenceAtTheAmountPromptEndsTheVisitAsAHangUp) {
  terminal.Pause(clock, seconds(300)).Keys("5\r");
  EXPECT_EQ(HangUpCauseOf([&] { RunKeyCommand(visit, 'Q'); }), HangUpCause::kIdle);
  EXPECT_EQ(visit.gambler.Account[kRed], 0) << "nothing was deposited";
}

}  // namespace
}  // namespace vtr::testing

// The bank from the menu screen, in a whole visit of the door.
#include <gtest/gtest.h>

#include <string>

#include "support/door_run.h"

namespace vtr::testing {
namespace {

class BankMenuTest : public DoorRunFixture {
 protected:
  BankMenuTest() : DoorRunFixture(Storage::kMemory) {}
  void SetUp() override { InstallBoard(); }

  // The screen as the caller sees it, without row 24 (the message line).
  std::string AllButTheMessageLine() const {
    std::string picture = VisibleScreen(screen());
    constexpr size_t kRowLength = 3 * 80 + 1;
    return picture.substr(0, 23 * kRowLength) + picture.substr(24 * kRowLength);
  }
};

// A bank key typed while the Bank menu's Deposit box is open, and the Deposit box's own Time
// entry: both deposit, and the menu screen with the open box stays as it was.
TEST_F(BankMenuTest, ABankKeyAndABankEntryWorkWithTheBoxOpenAndLeaveTheScreenAsItWas) {
  std::string with_box;
  terminal.Keys("SYSOP\r").Keys("B2\r").Then([&] { with_box = AllButTheMessageLine(); });
  terminal.Keys("Q10\r").Then([&] {
    EXPECT_EQ(AllButTheMessageLine(), with_box);
    EXPECT_EQ(Text({18, 24}, 24), "Waiting For Your Command");
  });
  terminal.Keys("\r").Then([&] {
    EXPECT_EQ(Text({18, 24}, 25), "Please Enter Amount (50) ") << "Deposit Time from its entry";
  });
  terminal.Keys("5\r").Then([&] { EXPECT_EQ(AllButTheMessageLine(), with_box); });
  terminal.Keys("\x1b\x1b\x1b");
  EXPECT_EQ(RunDoor(), 0);
  ASSERT_EQ(ReadGamblers().size(), 1u);
  EXPECT_EQ(ReadGamblers()[0].Account[kRed], 15);
  EXPECT_EQ(ReadGamblers()[0].DepositedToday[kRed], 15);
  EXPECT_EQ(ReadUsers()[0].TimeLeft, 105);
}

}  // namespace
}  // namespace vtr::testing

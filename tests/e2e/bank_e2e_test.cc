// The bank through the real program under a pseudo-terminal: what one visit moves through the
// bank is in both files for the next login, and nothing else of them changes.
#include <gtest/gtest.h>
#include <time.h>

#include <string>
#include <vector>

#include "common/bbs_records.h"
#include "common/records.h"
#include "support/door_installation.h"

namespace vtr::testing {
namespace {

class BankEndToEnd : public ::testing::Test {
 protected:
  const std::vector<BbsUserRecord> users = {TestUser("SYSOP", 120, 500, 0, 255, "xx-xx-xx"),
                                            TestUser("MARY LOU", 100, 80, 40, 30, "xx-xx-xx")};
  DoorInstallation casino{users};
};

TEST_F(BankEndToEnd, DepositConvertAndConvertBackAreInBothFilesAtTheNextLogin) {
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);

  PtySession first = casino.LogIn("SYSOP");
  // 30 of the 120 minutes into the bank, 20 of them into 200 Red chips, and the chips back into
  // 20 minutes: 110 minutes, 10 in the bank.
  ASSERT_NO_FATAL_FAILURE(RunBankCommand(first, "Q", kAmountPrompt + "60\x1b[33m) : \x1b[40m", "30",
                                         "One Moment, Deposit Is Being Processed"));
  ASSERT_NO_FATAL_FAILURE(RunBankCommand(first, "7", kConvertPrompt + "30\x1b[33m) : \x1b[40m",
                                         "20", "One Moment, Converting                  "));
  ASSERT_TRUE(SendAndSee(first, "@", "Please Wait Converting Chips"));
  ASSERT_TRUE(Sees(first, kWaitingForCommand));
  ASSERT_NO_FATAL_FAILURE(Leave(first));

  GamblerRecord gambler;
  gambler.Name = "SYSOP";
  gambler.Account = {10, 0, 0};
  gambler.DepositedToday = {30, 0, 0};
  gambler.LastMonth = uint16_t(local.tm_mon + 1);
  gambler.LastDay = uint16_t(local.tm_mday);
  auto gambler_bytes = Encode(gambler);
  const std::vector<uint8_t> expected_gamblers(gambler_bytes.begin(), gambler_bytes.end());
  EXPECT_EQ(casino.FileBytes("GAMBLERS.VTR"), expected_gamblers);
  std::vector<BbsUserRecord> expected_users = users;
  expected_users[0].TimeLeft = 110;
  EXPECT_EQ(casino.FileBytes("USERS.DAT"), RecordBytes(expected_users))
      << "only SYSOP's minutes changed, every other byte is as it was";

  // The second login sees the day's deposit (30 of 60 left) and the account (10 to withdraw).
  PtySession second = casino.LogIn("sysop");
  ASSERT_NO_FATAL_FAILURE(RunBankCommand(second, "Q", kAmountPrompt + "30\x1b[33m) : ", "", ""));
  ASSERT_NO_FATAL_FAILURE(RunBankCommand(second, "T", kAmountPrompt + "10\x1b[33m) : ", "", ""));
  ASSERT_NO_FATAL_FAILURE(Leave(second));
  EXPECT_EQ(casino.FileBytes("GAMBLERS.VTR"), expected_gamblers);
  EXPECT_EQ(casino.FileBytes("USERS.DAT"), RecordBytes(expected_users));
  EXPECT_FALSE(casino.HasErrorLog());
}

}  // namespace
}  // namespace vtr::testing

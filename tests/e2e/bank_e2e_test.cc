// The bank through the real program under a pseudo-terminal: what one visit moves through the
// bank is in both files for the next login, and nothing else of them changes.
#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/bbs_records.h"
#include "common/records.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;

const std::string kDoor = std::string(VANTORRA_BIN_DIR) + "/vantorra";
const std::string kWaiting = "Waiting For Your Command";
const std::string kPrompt = "\x1b[0;1;33;44mPlease Enter Amount (\x1b[31m";
const std::string kConvertPrompt = "\x1b[0;1;33;44mPlease Enter Amount To Convert (\x1b[31m";

class BankEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    auto setup = Encode(TestSetup());
    WriteFileBytes(dir / "SETUP.VTR", {setup.begin(), setup.end()});
    users = {TestUser("SYSOP", 120, 500, 0, 255, "xx-xx-xx"),
             TestUser("MARY LOU", 100, 80, 40, 30, "xx-xx-xx")};
    WriteFileBytes(dir / "USERS.DAT", RecordBytes(users));
    WriteFileBytes(dir / "RENEGADE.DAT",
                   RecordBytes(std::vector<BbsConfigRecord>{TestConfig(1000)}));
  }

  PtySession LogIn(const std::string& name) {
    PtySession door = PtySession::Start(kDoor, {"1"}, dir.path());
    EXPECT_TRUE(door.WaitForOutput("Please Enter Your Name : ", 10s)) << door.output();
    EXPECT_TRUE(door.Send(name + "\r"));
    EXPECT_TRUE(door.WaitForOutput(kWaiting, 15s)) << door.output();
    return door;
  }

  // Types a command key, waits for its prompt, types the amount and waits for the answer and
  // the waiting text after it.
  void Command(PtySession& door, const std::string& key, const std::string& prompt,
               const std::string& amount, const std::string& answer) {
    ASSERT_TRUE(door.Send(key));
    ASSERT_TRUE(door.WaitForOutput(prompt, 10s)) << door.output();
    ASSERT_TRUE(door.Send(amount + "\r"));
    if (!answer.empty()) ASSERT_TRUE(door.WaitForOutput(answer, 10s)) << door.output();
    ASSERT_TRUE(door.WaitForOutput(kWaiting, 10s)) << door.output();
  }

  void Leave(PtySession& door) {
    ASSERT_TRUE(door.Send("\x1b"));
    EXPECT_EQ(door.Wait(10s), 0) << door.output();
  }

  std::vector<uint8_t> File(const std::string& name) const { return ReadFileBytes(dir / name); }

  TempDir dir;
  std::vector<BbsUserRecord> users;
};

TEST_F(BankEndToEnd, DepositConvertAndConvertBackAreInBothFilesAtTheNextLogin) {
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);

  PtySession first = LogIn("SYSOP");
  // 30 of the 120 minutes into the bank, 20 of them into 200 Red chips, and the chips back into
  // 20 minutes: 110 minutes, 10 in the bank.
  Command(first, "Q", kPrompt + "60\x1b[33m) : \x1b[40m", "30",
          "One Moment, Deposit Is Being Processed");
  Command(first, "7", kConvertPrompt + "30\x1b[33m) : \x1b[40m", "20",
          "One Moment, Converting                  ");
  ASSERT_TRUE(first.Send("@"));
  ASSERT_TRUE(first.WaitForOutput("Please Wait Converting Chips", 10s)) << first.output();
  ASSERT_TRUE(first.WaitForOutput(kWaiting, 10s)) << first.output();
  Leave(first);

  GamblerRecord gambler;
  gambler.Name = "SYSOP";
  gambler.Account = {10, 0, 0};
  gambler.DepositedToday = {30, 0, 0};
  gambler.LastMonth = uint16_t(local.tm_mon + 1);
  gambler.LastDay = uint16_t(local.tm_mday);
  auto gambler_bytes = Encode(gambler);
  const std::vector<uint8_t> expected_gamblers(gambler_bytes.begin(), gambler_bytes.end());
  EXPECT_EQ(File("GAMBLERS.VTR"), expected_gamblers);
  std::vector<BbsUserRecord> expected_users = users;
  expected_users[0].TimeLeft = 110;
  EXPECT_EQ(File("USERS.DAT"), RecordBytes(expected_users))
      << "only SYSOP's minutes changed, every other byte is as it was";

  // The second login sees the day's deposit (30 of 60 left) and the account (10 to withdraw).
  PtySession second = LogIn("sysop");
  Command(second, "Q", kPrompt + "30\x1b[33m) : ", "", "");
  Command(second, "T", kPrompt + "10\x1b[33m) : ", "", "");
  Leave(second);
  EXPECT_EQ(File("GAMBLERS.VTR"), expected_gamblers);
  EXPECT_EQ(File("USERS.DAT"), RecordBytes(expected_users));
  EXPECT_FALSE(std::filesystem::exists(dir / "PROG_ERR.LOG"));
}

}  // namespace
}  // namespace vtr::testing

// A Roulette turn through the real door program under a pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/bbs_records.h"
#include "common/chips.h"
#include "common/records.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;

const std::string kDoor = std::string(VANTORRA_BIN_DIR) + "/vantorra";
const std::string kRoulettePlayBar = "[\x1b[35mP\x1b[33m] - \x1b[37mPlay   \x1b[33m[";

TEST(WheelEndToEnd, OneRouletteTurnIsCountedInTheGamblerRecord) {
  TempDir dir;
  auto setup = Encode(TestSetup());
  WriteFileBytes(dir / "SETUP.VTR", {setup.begin(), setup.end()});
  WriteFileBytes(dir / "USERS.DAT",
                 RecordBytes(std::vector<BbsUserRecord>{TestUser("MARY LOU", 100, 80, 40, 30)}));
  WriteFileBytes(dir / "RENEGADE.DAT", RecordBytes(std::vector<BbsConfigRecord>{TestConfig(1000)}));

  PtySession door = PtySession::Start(kDoor, {"1"}, dir.path());
  ASSERT_TRUE(door.WaitForOutput("Please Enter Your Name : ", 10s)) << door.output();
  ASSERT_TRUE(door.Send("mary lou\r"));
  ASSERT_TRUE(door.WaitForOutput("Waiting For Your Command", 15s)) << door.output();

  ASSERT_TRUE(door.Send("P"));
  ASSERT_TRUE(door.WaitForOutput("Second Dozen", 10s)) << door.output();
  ASSERT_TRUE(door.WaitForOutput(kRoulettePlayBar, 10s)) << door.output();
  ASSERT_TRUE(door.Send("p"));
  ASSERT_TRUE(door.WaitForOutput("Please Make A Selection For Bet       ", 10s)) << door.output();
  ASSERT_TRUE(door.Send("1"));
  ASSERT_TRUE(door.WaitForOutput("Choose Chips [", 10s)) << door.output();
  // No chips in hand: the Red stake is 0 without input and the number is asked at once.
  ASSERT_TRUE(door.Send("R"));
  ASSERT_TRUE(door.WaitForOutput("Please Enter One Number : ", 10s)) << door.output();
  ASSERT_TRUE(door.Send("7\r"));
  ASSERT_TRUE(door.WaitForOutput("] Spin  [", 10s)) << door.output();
  ASSERT_TRUE(door.Send("S"));
  ASSERT_TRUE(door.WaitForOutput("The Number Is ", 10s)) << door.output();
  ASSERT_TRUE(door.WaitForOutput(kRoulettePlayBar, 10s)) << door.output();
  ASSERT_TRUE(door.Send("Q"));
  ASSERT_TRUE(door.WaitForOutput("Waiting For Your Command", 10s)) << door.output();
  ASSERT_TRUE(door.Send("\x1b"));
  EXPECT_TRUE(door.WaitForOutput("Returning to ", 10s)) << door.output();
  EXPECT_EQ(door.Wait(10s), 0);

  const std::string output = door.output();
  const size_t drawn = output.find("The Number Is ") + 14;
  const int number = std::stoi(output.substr(drawn, 2));
  EXPECT_GE(number, 1);
  EXPECT_LE(number, 36);
  EXPECT_EQ(output.find("You Have Won Choice Number"), std::string::npos) << "a stake of 0";

  std::vector<uint8_t> bytes = ReadFileBytes(dir / "GAMBLERS.VTR");
  ASSERT_EQ(bytes.size(), GamblerRecord::kSize);
  GamblerRecord gambler = DecodeGamblerRecord(
      std::span<const uint8_t, GamblerRecord::kSize>(bytes.data(), GamblerRecord::kSize));
  EXPECT_EQ(gambler.PlaysToday[kRoulette], 1);
  for (int game = 0; game < kGames; ++game) {
    if (game != kRoulette) {
      EXPECT_EQ(gambler.PlaysToday[game], 0) << game;
    }
  }
  EXPECT_EQ(gambler.WinningsToday[kRed][kRoulette], 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "PROG_ERR.LOG"));
}

}  // namespace
}  // namespace vtr::testing

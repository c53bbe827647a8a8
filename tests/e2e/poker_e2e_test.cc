// A hand of Draw Poker through the real program under a pseudo-terminal.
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
const std::string kPlayPrompt =
    "\x1b[0;1;33;44m[\x1b[35mP\x1b[33m] - \x1b[37mPoker  \x1b[33m[\x1b[35mQ\x1b[33m] - "
    "\x1b[37mQuit                  \x1b[40m";
const std::string kChoicePrompt =
    "\x1b[0;1;44mChoose \x1b[33m[\x1b[35m1 \x1b[37m.. \x1b[35m5\x1b[33m]  [\x1b[35mD\x1b[33m] "
    "\x1b[37mDraw  \x1b[33m[\x1b[35mS\x1b[33m] \x1b[37mStay      \x1b[40m";
// The top line of a card face.
const std::string kCardTop = "\x1b[0;1;47m\xda\xc4\xc4\xc4\xc4\xc4\x1b[0;30;47m\xbf";

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(PokerEndToEnd, OneHandOfDrawPokerFromTheMenuIsCountedAsAPlay) {
  TempDir dir;
  auto setup = Encode(TestSetup());
  WriteFileBytes(dir / "SETUP.VTR", {setup.begin(), setup.end()});
  WriteFileBytes(
      dir / "USERS.DAT",
      RecordBytes(std::vector<BbsUserRecord>{TestUser("MARY LOU", 100, 80, 40, 30, "xx-xx-xx")}));
  WriteFileBytes(dir / "RENEGADE.DAT", RecordBytes(std::vector<BbsConfigRecord>{TestConfig(1000)}));

  PtySession door = PtySession::Start(kDoor, {"1"}, dir.path());
  ASSERT_TRUE(door.WaitForOutput("Please Enter Your Name : ", 10s)) << door.output();
  ASSERT_TRUE(door.Send("mary lou\r"));
  ASSERT_TRUE(door.WaitForOutput("Waiting For Your Command", 15s)) << door.output();

  ASSERT_TRUE(door.Send("K"));
  ASSERT_TRUE(door.WaitForOutput("Royal Flush", 10s)) << door.output();
  ASSERT_TRUE(door.WaitForOutput(kPlayPrompt, 10s)) << door.output();
  // No chips in hand: every stake is 0 without a key, and the five cards are dealt.
  ASSERT_TRUE(door.Send("p"));
  ASSERT_TRUE(door.WaitForOutput(kChoicePrompt, 20s)) << door.output();
  EXPECT_EQ(Count(std::string(door.unmatched_output()), kCardTop), 0u);
  EXPECT_EQ(Count(door.output(), kCardTop), 5u);
  ASSERT_TRUE(door.Send("s"));
  ASSERT_TRUE(door.WaitForOutput(kPlayPrompt, 10s)) << door.output();
  const std::string hand = door.output();
  const bool paid = hand.find("Player Wins x") != std::string::npos;
  const bool lost = hand.find("Sorry You Loose") != std::string::npos;
  EXPECT_NE(paid, lost) << "one result of the pay table";

  ASSERT_TRUE(door.Send("q"));
  ASSERT_TRUE(door.WaitForOutput("Waiting For Your Command", 10s)) << door.output();
  ASSERT_TRUE(door.Send("\x1b"));
  EXPECT_TRUE(door.WaitForOutput("Returning to", 10s)) << door.output();
  EXPECT_EQ(door.Wait(10s), 0);

  const std::vector<uint8_t> gamblers = ReadFileBytes(dir / "GAMBLERS.VTR");
  ASSERT_EQ(gamblers.size(), GamblerRecord::kSize);
  const GamblerRecord gambler = DecodeGamblerRecord(
      std::span<const uint8_t, GamblerRecord::kSize>(gamblers.data(), GamblerRecord::kSize));
  EXPECT_EQ(gambler.PlaysToday[kDrawPoker], 1);
  EXPECT_EQ(gambler.WinningsToday[kRed][kDrawPoker], 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "PROG_ERR.LOG"));
}

}  // namespace
}  // namespace vtr::testing

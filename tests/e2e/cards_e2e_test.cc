// A turn of Black Jack through the real door program under a pseudo-terminal, with the real
// random source and clock: the cards cannot be known, so the test follows whatever is dealt.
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

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(CardsEndToEnd, OneTurnOfBlackJackIsCountedInTheGamblerFile) {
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

  // Key C opens the table; one hand. Without chips every stake is 0 and no amount is asked.
  ASSERT_TRUE(door.Send("C"));
  ASSERT_TRUE(door.WaitForOutput("Bank's  Total :", 10s)) << door.output();
  ASSERT_TRUE(door.WaitForOutput("Number Of Hands  ", 10s)) << door.output();
  ASSERT_TRUE(door.Send("H"));
  ASSERT_TRUE(door.WaitForOutput("Number Of Hands ", 10s)) << door.output();
  ASSERT_TRUE(door.Send("1"));
  // Two cards never finish a hand: the gambler is asked to play it.
  ASSERT_TRUE(door.WaitForOutput("Stand", 15s)) << door.output();
  ASSERT_TRUE(door.Send("S"));
  ASSERT_TRUE(door.WaitForOutput("Hand Number 1 ", 15s)) << door.output();
  ASSERT_TRUE(door.WaitForOutput("Number Of Hands  ", 15s)) << "the table's prompt again";
  const std::string& shown = door.output();
  EXPECT_EQ(Count(shown, "Hand Number 1 Wins And Gets 3 To 1  ") +
                Count(shown, "Hand Number 1 Wins And Gets 1 To 1   ") +
                Count(shown, "Hand Number 1 Looses                      "),
            1u)
      << shown;

  ASSERT_TRUE(door.Send("Q"));
  ASSERT_TRUE(door.WaitForOutput("Waiting For Your Command", 10s)) << door.output();
  ASSERT_TRUE(door.Send("\x1b"));
  EXPECT_EQ(door.Wait(10s), 0) << door.output();

  std::vector<uint8_t> bytes = ReadFileBytes(dir / "GAMBLERS.VTR");
  ASSERT_EQ(bytes.size(), GamblerRecord::kSize);
  GamblerRecord gambler = DecodeGamblerRecord(
      std::span<const uint8_t, GamblerRecord::kSize>(bytes.data(), GamblerRecord::kSize));
  EXPECT_EQ(gambler.PlaysToday[kBlackJack], 1);
  for (int colour = 0; colour < kColours; ++colour) {
    EXPECT_EQ(gambler.WinningsToday[colour][kBlackJack], 0) << "stakes of 0 win and lose 0";
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "PROG_ERR.LOG"));
}

}  // namespace
}  // namespace vtr::testing

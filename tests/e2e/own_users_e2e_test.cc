// The real programs on a board whose users the door keeps itself: `vantorra-init --own-users`,
// then the door run as Synchronet runs it, `vantorra NODE DOOR32.SYS`.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/bbs_records.h"
#include "support/drop_files.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace std::chrono_literals;

const std::string kDoor = std::string(VANTORRA_BIN_DIR) + "/vantorra";
const std::string kInit = std::string(VANTORRA_BIN_DIR) + "/vantorra-init";
constexpr const char* kMenu = "Waiting For Your Command";
constexpr const char* kGoodbye = "Returning to ";

class OwnUsersEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // Init must have ended before a door starts in the folder it fills. A failed ASSERT here in
    // SetUp makes gtest skip the test body.
    PtySession init = PtySession::Start(kInit, {"--own-users", Casino().string()}, dir.path());
    ASSERT_EQ(init.Wait(10s), 0) << init.output();
  }

  std::filesystem::path Casino() const { return dir / "casino"; }
  // The DOOR32.SYS Synchronet writes in its node folder for a caller with 45 minutes left, user
  // `number` of the board.
  std::filesystem::path WriteDropFile(int node, const std::string& handle, int number = 3) const {
    std::filesystem::path folder = dir / ("node" + std::to_string(node));
    std::filesystem::create_directories(folder);
    std::string text = Door32SysText({.first_name = "Caller",
                                      .last_name = handle,
                                      .handle = handle,
                                      .security_level = "50",
                                      .minutes_left = "45",
                                      .software = "Synchronet 3.20a",
                                      .user_number = std::to_string(number)},
                                     "\r\n");
    WriteFileBytes(folder / "DOOR32.SYS", {text.begin(), text.end()});
    return folder / "DOOR32.SYS";
  }
  // As Synchronet runs it with the caller's minute bank (%M) and credits (%$) on the line.
  PtySession StartDoor(int node, const std::filesystem::path& drop_file) const {
    return PtySession::Start(
        kDoor,
        {"--minute-bank", "60", "--credits", "102400", std::to_string(node), drop_file.string()},
        Casino());
  }
  std::vector<BbsUserRecord> Users() const {
    return BbsUserRecords(ReadFileBytes(Casino() / "VTRUSERS.DAT"));
  }
  std::vector<GamblerRecord> Gamblers() const {
    return GamblerRecords(ReadFileBytes(Casino() / "GAMBLERS.VTR"));
  }
  std::vector<std::string> Lines(const std::filesystem::path& path) const {
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    std::vector<std::string> lines;
    std::string line;
    for (uint8_t byte : bytes) {
      if (byte == '\n') {
        lines.push_back(line);
        line.clear();
      } else if (byte != '\r') {
        line += char(byte);
      }
    }
    return lines;
  }

  TempDir dir;
};

// A caller the door has never seen reaches the menu with no name asked; a 10-minute deposit from
// the minute bank is handed back to Synchronet; the next visit finds the one record and, having
// changed nothing, hands nothing back.
TEST_F(OwnUsersEndToEnd, ASynchronetCallerPlaysAndGetsTheMinutesChangeBack) {
  const std::filesystem::path drop_file = WriteDropFile(3, "Mary Lou");
  {
    PtySession door = StartDoor(3, drop_file);
    ASSERT_TRUE(door.WaitForOutput(kMenu, 15s)) << door.output();
    EXPECT_THAT(door.output(), Not(HasSubstr("Please Enter Your Name")));
    ASSERT_TRUE(door.Send("Q"));
    ASSERT_TRUE(door.WaitForOutput("Please Enter Amount (", 10s)) << door.output();
    ASSERT_TRUE(door.Send("10\r"));
    ASSERT_TRUE(door.WaitForOutput(kMenu, 10s)) << door.output();
    ASSERT_TRUE(door.Send("\x1b"));
    EXPECT_TRUE(door.WaitForOutput(kGoodbye, 10s)) << door.output();
    EXPECT_EQ(door.Wait(10s), 0);
  }
  std::vector<std::string> handed_back = Lines(dir / "node3/MODUSER.DAT");
  ASSERT_EQ(handed_back.size(), 9u);
  EXPECT_EQ(handed_back[0], "0");
  for (size_t line = 1; line < 8; ++line) EXPECT_EQ(handed_back[line], "") << line + 1;
  EXPECT_EQ(handed_back[8], "-10");
  ASSERT_EQ(Users().size(), 1u);
  EXPECT_EQ(Users()[0].Name, "MARY LOU");
  EXPECT_EQ(Users()[0].TimeLeft, 45) << "the board's time left, which the bank never changes";

  PtySession again = StartDoor(3, drop_file);
  ASSERT_TRUE(again.WaitForOutput(kMenu, 15s)) << again.output();
  ASSERT_TRUE(again.Send("\x1b"));
  EXPECT_EQ(again.Wait(10s), 0);
  EXPECT_EQ(Users().size(), 1u);
  ASSERT_EQ(Gamblers().size(), 1u);
  EXPECT_EQ(Gamblers()[0].Account[kRed], 10);
  EXPECT_FALSE(std::filesystem::exists(dir / "node3/MODUSER.DAT"));
}

// The same new caller on two nodes at the same moment: one record in each file.
TEST_F(OwnUsersEndToEnd, TwoNodesAddingTheSameCallerAtOnceAddOneRecord) {
  constexpr int kRounds = 3;
  for (int round = 0; round < kRounds; ++round) {
    const std::string handle = "Twin " + std::to_string(round);
    std::vector<std::unique_ptr<PtySession>> doors;
    for (int node = 1; node <= 2; ++node) {
      doors.push_back(
          std::make_unique<PtySession>(StartDoor(node, WriteDropFile(node, handle, 10 + round))));
    }
    for (auto& door : doors) {
      if (door->WaitForOutput(kMenu, 20s)) {
        EXPECT_TRUE(door->Send("\x1b"));
      }
    }
    for (auto& door : doors) EXPECT_EQ(door->Wait(15s), 0) << door->output();
  }
  ASSERT_EQ(Users().size(), size_t(kRounds));
  ASSERT_EQ(Gamblers().size(), size_t(kRounds));
  for (int round = 0; round < kRounds; ++round) {
    EXPECT_EQ(Users()[size_t(round)].Name, "TWIN " + std::to_string(round));
    EXPECT_EQ(Gamblers()[size_t(round)].Name, "TWIN " + std::to_string(round));
  }
}

}  // namespace
}  // namespace vtr::testing

// The real door started as a Linux BBS package starts it, `vantorra NODE DROPFILE`, with the
// DOOR32.SYS the package wrote for the caller it logged in.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "common/bbs_records.h"
#include "common/records.h"
#include "support/drop_files.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;

const std::string kDoor = std::string(VANTORRA_BIN_DIR) + "/vantorra";
const std::string kNotFound = "Name Not Found In RENEGADE.DAT";
const std::string kGoodbye = "Returning to ";

// The user file holds both SYSOP and LULU, so when SYSOP is refused the cause can't be a missing
// user record: what differs is the drop file, which vouches for one caller only.
class DropFileEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    users = {TestUser("SYSOP", 120, 500, 0, 255), TestUser("LULU", 100, 80, 40, 30)};
    WriteFileBytes(dir / "USERS.DAT", RecordBytes(users));
    WriteFileBytes(dir / "RENEGADE.DAT",
                   RecordBytes(std::vector<BbsConfigRecord>{TestConfig(1000)}));
    auto setup = Encode(TestSetup());  // no drop file paths: only the argument protects node 9
    WriteFileBytes(dir / "SETUP.VTR", {setup.begin(), setup.end()});
    std::filesystem::create_directories(dir / "node9");
    // Of the two names given here only "Lulu" has a record in users, so a visit that gets in as
    // LULU was matched on the handle and not on "Mary Lou".
    std::string drop_file = Door32SysText("Mary Lou", "Lulu", "\r\n");
    WriteFileBytes(dir / "node9/door32.sys", {drop_file.begin(), drop_file.end()});
  }

  PtySession StartAndType(const std::string& name) {
    PtySession door =
        PtySession::Start(kDoor, {"9", (dir / "node9/door32.sys").string()}, dir.path());
    // These are EXPECTs because an ASSERT returns without a value and so can't stand in a function
    // that returns the session. A missed prompt is recorded, and the name is sent all the same.
    EXPECT_TRUE(door.WaitForOutput("Please Enter Your Name : ", 10s)) << door.output();
    EXPECT_TRUE(door.Send(name + "\r"));
    return door;
  }

  std::vector<GamblerRecord> Gamblers() const {
    std::vector<uint8_t> bytes = ReadFileBytes(dir / "GAMBLERS.VTR");
    std::vector<GamblerRecord> gamblers;
    // Only whole records are decoded: with kSize + 5 bytes the loop reads the record at 0 and
    // stops at kSize, dropping the 5 bytes. An empty file gives an empty list.
    for (size_t at = 0; at + GamblerRecord::kSize <= bytes.size(); at += GamblerRecord::kSize) {
      gamblers.push_back(DecodeGamblerRecord(
          std::span<const uint8_t, GamblerRecord::kSize>(bytes.data() + at, GamblerRecord::kSize)));
    }
    return gamblers;
  }

  TempDir dir;
  std::vector<BbsUserRecord> users;
};

TEST_F(DropFileEndToEnd, TheHandleInTheDropFileGetsIn) {
  // Typed in lower case against "Lulu" in the drop file and "LULU" in the user file, so the match
  // must ignore case.
  PtySession door = StartAndType("lulu");
  ASSERT_TRUE(door.WaitForOutput("Waiting For Your Command", 15s)) << door.output();
  ASSERT_TRUE(door.Send("\x1b"));
  EXPECT_TRUE(door.WaitForOutput(kGoodbye, 10s)) << door.output();
  EXPECT_EQ(door.Wait(10s), 0);
  ASSERT_EQ(Gamblers().size(), 1u);
  EXPECT_EQ(Gamblers()[0].Name, "LULU");
}

TEST_F(DropFileEndToEnd, AnotherUsersNameIsRefused) {
  PtySession door = StartAndType("SYSOP");
  EXPECT_TRUE(door.WaitForOutput(kNotFound, 10s)) << door.output();
  EXPECT_TRUE(door.WaitForOutput(kGoodbye, 10s)) << door.output();
  EXPECT_EQ(door.Wait(10s), 0);
  EXPECT_TRUE(Gamblers().empty());
  // A refusal is an ordinary end of the door: exit code 0, the user file byte for byte as SetUp
  // wrote it, and no error log.
  EXPECT_EQ(ReadFileBytes(dir / "USERS.DAT"), RecordBytes(users));
  EXPECT_FALSE(std::filesystem::exists(dir / "PROG_ERR.LOG"));
}

}  // namespace
}  // namespace vtr::testing

// The real door in an installation whose files are damaged: nothing in a file's place may hold the
// program up or end it by a signal; each ends with its report and its exit code.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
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

class DamagedFilesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    SetupRecord setup = TestSetup();
    setup.DropFilePath[0] = "DORINFO1.DEF";
    auto bytes = Encode(setup);
    WriteFileBytes(dir / "SETUP.VTR", {bytes.begin(), bytes.end()});
    WriteFileBytes(dir / "USERS.DAT",
                   RecordBytes(std::vector<BbsUserRecord>{TestUser("SYSOP", 120, 500, 0, 255)}));
    WriteFileBytes(dir / "RENEGADE.DAT",
                   RecordBytes(std::vector<BbsConfigRecord>{TestConfig(1000)}));
  }

  PtySession StartDoor() { return PtySession::Start(kDoor, {"1"}, dir.path()); }

  TempDir dir;
};

// A drop file that is a FIFO with nobody at its other end: opening it does not wait, and the
// caller it cannot vouch for is refused.
TEST_F(DamagedFilesEndToEnd, ADropFileThatIsAFifoRefusesTheNameAtOnce) {
  ASSERT_EQ(::mkfifo((dir / "DORINFO1.DEF").c_str(), 0600), 0);
  PtySession door = StartDoor();
  ASSERT_TRUE(door.WaitForOutput("Please Enter Your Name : ", 10s)) << door.output();
  ASSERT_TRUE(door.Send("SYSOP\r"));
  EXPECT_TRUE(door.WaitForOutput("Name Not Found In RENEGADE.DAT", 10s)) << door.output();
  EXPECT_EQ(door.Wait(10s), 0);
}

// PROG_ERR.LOG is a symbolic-link loop: the report of the missing SETUP.VTR is on the console,
// and the log that cannot be opened ends the program with its own run-time error, not a signal.
TEST_F(DamagedFilesEndToEnd, AnErrorLogThatIsALinkLoopStillGivesTheReport) {
  std::filesystem::remove(dir / "SETUP.VTR");
  std::filesystem::create_symlink(dir / "PROG_ERR.LOG", dir / "PROG_ERR.LOG");
  PtySession door = StartDoor();
  EXPECT_TRUE(door.WaitForOutput("Exitcode = 2\r\nDOS ERROR      :File not found\r\n", 10s))
      << door.output();
  EXPECT_EQ(door.Wait(10s), 5);
}

// Links planted in the door folder in place of its own files, pointing at a file elsewhere: the
// door refuses them as access denied, and the file behind stays as it was.
TEST_F(DamagedFilesEndToEnd, LinkedErrorLogAndTodaysListAreRefused) {
  TempDir elsewhere;
  const std::vector<uint8_t> precious{'k', 'e', 'e', 'p', '\n'};
  WriteFileBytes(elsewhere / "passwd", precious);
  std::filesystem::create_symlink(elsewhere / "passwd", dir / "TGAMBLER.VTR");
  std::filesystem::create_symlink(elsewhere / "passwd", dir / "PROG_ERR.LOG");
  PtySession door = StartDoor();
  // Today's list is refused at start; the report of it cannot go into the log either.
  EXPECT_TRUE(door.WaitForOutput("Exitcode = 5\r\nDOS ERROR      :File access denied\r\n", 10s))
      << door.output();
  EXPECT_EQ(door.Wait(10s), 5);
  EXPECT_EQ(ReadFileBytes(elsewhere / "passwd"), precious);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "TGAMBLER.VTR"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "PROG_ERR.LOG"));
}

// The user file's place is taken by an endless device: refused at once instead of searched for
// ever.
TEST_F(DamagedFilesEndToEnd, AUserFileThatIsADeviceIsRefused) {
  std::filesystem::remove(dir / "USERS.DAT");
  std::filesystem::create_symlink("/dev/zero", dir / "USERS.DAT");
  PtySession door = StartDoor();
  EXPECT_TRUE(door.WaitForOutput("Exitcode = 5\r\nDOS ERROR      :File access denied\r\n", 10s))
      << door.output();
  EXPECT_EQ(door.Wait(10s), 5);
}

}  // namespace
}  // namespace vtr::testing

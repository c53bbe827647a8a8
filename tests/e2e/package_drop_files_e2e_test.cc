// The real door on a board whose users it keeps itself, run with drop files as the BBS packages
// write them: the caller's connection chosen at start, the caller identified, the minutes taken.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/bbs_records.h"
#include "common/own_users.h"
#include "support/package_drop_files.h"
#include "support/pipe_runner.h"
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

const BoardUser kLucky{
    .number = 5, .real_name = "Joe Lucky", .alias = "Lucky Joe", .level = 30, .minutes = 45};

class PackageDropFilesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    PtySession init = PtySession::Start(kInit, {"--own-users", Casino().string()}, dir.path());
    ASSERT_EQ(init.Wait(10s), 0) << init.output();
  }

  std::filesystem::path Casino() const { return dir / "casino"; }
  std::filesystem::path WriteDropFile(const std::string& name, const std::string& text) const {
    std::filesystem::path folder = dir / "node1";
    std::filesystem::create_directories(folder);
    WriteFileBytes(folder / name, {text.begin(), text.end()});
    return folder / name;
  }
  std::string ErrorLog() const {
    if (!std::filesystem::exists(Casino() / "PROG_ERR.LOG")) return "";
    std::vector<uint8_t> bytes = ReadFileBytes(Casino() / "PROG_ERR.LOG");
    return {bytes.begin(), bytes.end()};
  }
  std::vector<BbsUserRecord> Users() const {
    return BbsUserRecords(ReadFileBytes(Casino() / "VTRUSERS.DAT"));
  }
  // A visit that reaches the menu and leaves with Esc.
  void VisitAndLeave(const std::filesystem::path& drop_file) {
    PtySession door = PtySession::Start(kDoor, {"1", drop_file.string()}, Casino());
    ASSERT_TRUE(door.WaitForOutput(kMenu, 15s)) << door.output();
    ASSERT_TRUE(door.Send("\x1b"));
    EXPECT_EQ(door.Wait(10s), 0) << door.output();
  }

  TempDir dir;
};

// ENiGMA½'s door32.sys: type 2 with handle -1 and its fixed 546 minutes. The caller is served on
// standard input and output with no connection problem; ENiGMA½ takes nothing back, so the record
// holds the casino's own minutes, the day's allowance of the caller's level, not the 546.
TEST_F(PackageDropFilesEndToEnd, EnigmasDoor32SysIsTakenWithTheDoorsOwnTimeLimit) {
  VisitAndLeave(WriteDropFile(kEnigmaDoor32Name, EnigmaDoor32(kLucky)));
  EXPECT_THAT(ErrorLog(), Not(HasSubstr("Connection Problem")));
  ASSERT_EQ(Users().size(), 1u);
  EXPECT_EQ(Users()[0].Name, "LUCKY JOE");
  EXPECT_EQ(Users()[0].TimeLeft, DefaultDailyAllowances().DailyMinutes[Users()[0].SecurityLevel]);
}

// Synchronet's DOOR32.SYS with the I/O method "Standard" (0 and -1), then GameSrv's own handle of
// the connection: both visits go on standard input and output, and neither is a problem.
TEST_F(PackageDropFilesEndToEnd, SynchronetStandardIoAndGameSrvHandlesAreNoProblem) {
  VisitAndLeave(WriteDropFile(kSynchronetDoor32Name, SynchronetDoor32(kLucky)));
  VisitAndLeave(WriteDropFile(kGameSrvDoor32Name, GameSrvDoor32(kLucky, 1234)));
  EXPECT_THAT(ErrorLog(), Not(HasSubstr("Connection Problem")));
  ASSERT_EQ(Users().size(), 1u) << "one board user, number 5, in both files";
  // GameSrv takes nothing back: after its visit the record holds the casino's own minutes.
  EXPECT_EQ(Users()[0].TimeLeft, DefaultDailyAllowances().DailyMinutes[Users()[0].SecurityLevel]);
}

// A refused visit whose standard input is at its end already exits 0, as every refusal does.
TEST_F(PackageDropFilesEndToEnd, ARefusalOnClosedInputExitsZero) {
  std::filesystem::path drop_file =
      WriteDropFile(kEnigmaDorInfoName, EnigmaDorInfo({.alias = "Lucky Joe"}));
  PipeSession door = PipeSession::Start(kDoor, {"1", drop_file.string()}, Casino());
  door.CloseInput();
  EXPECT_EQ(door.Wait(15s), 0) << door.output();
  EXPECT_THAT(ErrorLog(), HasSubstr("Visit Refused"));
  EXPECT_THAT(ErrorLog(), Not(HasSubstr("Caller Hung Up")));
}

}  // namespace
}  // namespace vtr::testing

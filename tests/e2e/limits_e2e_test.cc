// The real door against what a caller or the system limits may throw at it: a flood of keys, and a
// file-size limit that a write goes past.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/bbs_records.h"
#include "common/records.h"
#include "support/pipe_runner.h"
#include "support/temp_dir.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;

const std::string kDoor = std::string(VANTORRA_BIN_DIR) + "/vantorra";

// The most memory the process has held so far (VmHWM), in kilobytes; -1 when it cannot be read.
long PeakMemoryKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

int TodaysWeekday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_wday;
}

class LimitsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFileBytes(dir / "USERS.DAT",
                   RecordBytes(std::vector<BbsUserRecord>{TestUser("SYSOP", 120, 500, 0, 255)}));
    WriteFileBytes(dir / "RENEGADE.DAT",
                   RecordBytes(std::vector<BbsConfigRecord>{TestConfig(1000)}));
  }

  void WriteSetup(const SetupRecord& setup) {
    auto bytes = Encode(setup);
    WriteFileBytes(dir / "SETUP.VTR", {bytes.begin(), bytes.end()});
  }

  TempDir dir;
};

// A caller types far faster than the door takes keys, and reads nothing of what it sends: the
// door keeps at most 64 KB of typing waiting, and stays small however much comes.
TEST_F(LimitsEndToEnd, AHundredMegabytesOfKeysKeepTheDoorUnderEightMegabytes) {
#ifdef VTR_SANITIZERS
  GTEST_SKIP() << "the sanitizers' own memory is counted too";
#endif
  WriteSetup(TestSetup());
  PipeSession door = PipeSession::Start(kDoor, {"1"}, dir.path());
  ASSERT_TRUE(door.WaitForOutput("Please Enter Your Name : ", 10s)) << door.output();
  // Past the 36 letters of the name every key rings the bell, and the output the caller leaves
  // unread piles up until the door waits for it, still reading keys.
  const std::string megabyte(size_t{1} << 20, 'A');
  for (int sent = 0; sent < 100; ++sent) ASSERT_TRUE(door.Send(megabyte)) << sent << " MB sent";
  const long peak_kb = PeakMemoryKb(door.pid());
  ASSERT_GT(peak_kb, 0);
  EXPECT_LT(peak_kb, 8 * 1024) << "kilobytes at the most";
  door.CloseInput();
  EXPECT_EQ(door.Wait(20s), 1) << "the caller hung up";
}

// A write that goes past `ulimit -f` fails as a full disk does, with run-time error 101 and its
// report, instead of a signal ending the door with nothing said or kept. Here the first write is
// the new weekday of today's list, far into SETUP.VTR.
TEST_F(LimitsEndToEnd, AWritePastTheFileSizeLimitIsRunTimeError101) {
  SetupRecord setup = TestSetup();
  setup.ListWeekday = uint8_t((TodaysWeekday() + 1) % 7);
  WriteSetup(setup);
  WriteFileBytes(dir / "TGAMBLER.VTR", {});  // yesterday's list, emptied on a new weekday
  PipeSession door = PipeSession::Start(
      "/bin/sh", {"-c", "ulimit -f 4 && exec \"$0\" \"$@\"", kDoor, "1"}, dir.path());
  EXPECT_TRUE(door.WaitForOutput("Exitcode = 101\r\nI/O ERROR      :Disk write error\r\n", 10s))
      << door.output();
  EXPECT_EQ(door.Wait(10s), 101);
  std::ifstream log(dir / "PROG_ERR.LOG");
  std::stringstream logged;
  logged << log.rdbuf();
  EXPECT_NE(logged.str().find("Exitcode = 101"), std::string::npos) << logged.str();
}

}  // namespace
}  // namespace vtr::testing

// A SysOp's first hour with the real programs, step by step as the README's guide goes: a folder
// made by root for the user the BBS runs doors as, a sample drop file to try it by hand, a
// refusal that stays on the screen long enough to be read, and the ends whose cause the SysOp
// must be told plainly (a folder the door may not write, a gambler locked by another node).
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/bbs_records.h"
#include "common/own_users.h"
#include "common/records.h"
#include "store/journal.h"
#include "support/door_installation.h"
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
const std::string kSetpriv = "/usr/bin/setpriv";
constexpr const char* kMenu = "Waiting For Your Command";
constexpr const char* kGoodbye = "Returning to ";
// The unprivileged user and group the tests run the door as, as a BBS runs its doors.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

int RunInit(const std::vector<std::string>& arguments, const std::filesystem::path& dir,
            std::string* output = nullptr) {
  PtySession init = PtySession::Start(kInit, arguments, dir);
  const int code = init.Wait(10s);
  if (output) *output = init.output();
  return code;
}

// Runs `program` as nobody:nogroup, as a BBS that runs its doors as its own user does.
std::vector<std::string> AsNobody(const std::string& program, std::vector<std::string> args) {
  std::vector<std::string> all = {"--reuid=65534", "--regid=65534", "--clear-groups", program};
  all.insert(all.end(), args.begin(), args.end());
  return all;
}

bool CanRunAsNobody() { return geteuid() == 0 && access(kSetpriv.c_str(), X_OK) == 0; }

class SysopGuideEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // The temporary folder itself is root's alone: the user the door runs as must reach the
    // door folder inside it, as it reaches /srv/bbs/doors.
    chmod(dir.path().c_str(), 0755);
  }
  std::filesystem::path Casino() const { return dir / "casino"; }
  TempDir dir;
};

// The guide's own-users board tried by hand: vantorra-init writes the folder and a sample
// DOOR32.SYS, and the door run with it reaches the menu for the sample's caller, who is added to
// the door's own user file with the sample's minutes and level.
TEST_F(SysopGuideEndToEnd, TheSampleDropFileLeadsToTheMenu) {
  ASSERT_EQ(RunInit({"--own-users", Casino().string()}, dir.path()), 0);
  const std::filesystem::path drop_file = dir / "DOOR32.SYS";
  std::string said;
  ASSERT_EQ(RunInit({"--sample-drop-file", drop_file.string(), "--name", "Test Caller", "--minutes",
                     "45", "--level", "20", "--node", "3"},
                    dir.path(), &said),
            0);
  EXPECT_THAT(said, HasSubstr("vantorra 3 " + drop_file.string()));

  PtySession door = PtySession::Start(kDoor, {"3", drop_file.string()}, Casino());
  ASSERT_TRUE(door.WaitForOutput(kMenu, 20s)) << door.output();
  ASSERT_TRUE(door.Send("\x1b"));
  EXPECT_TRUE(door.WaitForOutput(kGoodbye, 10s)) << door.output();
  EXPECT_EQ(door.Wait(10s), 0);

  std::vector<uint8_t> bytes = ReadFileBytes(Casino() / "VTRUSERS.DAT");
  ASSERT_EQ(bytes.size(), BbsUserRecord::kSize);
  BbsUserRecord user = DecodeBbsUserRecord(
      std::span<const uint8_t, BbsUserRecord::kSize>(bytes.data(), BbsUserRecord::kSize));
  EXPECT_EQ(user.Name, "TEST CALLER");
  EXPECT_EQ(user.SecurityLevel, 20);
  // A board that takes nothing back: the record holds the casino's own minutes of the level.
  EXPECT_EQ(user.TimeLeft, DefaultDailyAllowances().DailyMinutes[20]);
}

// A refusal at the SysOp's own terminal (a local visit) stays there with its reason until a key;
// a remote caller is refused as before, with no reason shown and no wait.
TEST_F(SysopGuideEndToEnd, ALocalRefusalStaysOnTheScreenUntilAKey) {
  ASSERT_EQ(RunInit({"--own-users", Casino().string()}, dir.path()), 0);
  PtySession local = PtySession::Start(kDoor, {"--local", "1"}, Casino());
  ASSERT_TRUE(local.WaitForOutput("Sorry, The Casino Can Not Take This Visit", 20s))
      << local.output();
  ASSERT_TRUE(local.WaitForOutput("so every visit needs a drop file", 10s)) << local.output();
  ASSERT_TRUE(local.WaitForOutput("Press A Key To Leave", 10s)) << local.output();
  EXPECT_FALSE(local.WaitForOutput(kGoodbye, 1500ms)) << "the reason was cleared away";
  ASSERT_TRUE(local.Send(" "));
  EXPECT_TRUE(local.WaitForOutput(kGoodbye, 10s)) << local.output();
  EXPECT_EQ(local.Wait(10s), 0);

  PtySession remote = PtySession::Start(kDoor, {"--remote", "1"}, Casino());
  EXPECT_TRUE(remote.WaitForOutput(kGoodbye, 20s)) << remote.output();
  EXPECT_EQ(remote.Wait(10s), 0);
  EXPECT_THAT(remote.output(), Not(HasSubstr("Press A Key To Leave")));
  EXPECT_THAT(remote.output(), Not(HasSubstr("Refused: ")));
}

// Root prepares the folder for the BBS's user: without --owner the door, run as that user, may
// not write its files and says who owns what and how to mend it; after --owner it plays.
TEST_F(SysopGuideEndToEnd, TheDoorNamesTheOwnersOfAFolderItMayNotWrite) {
  if (!CanRunAsNobody()) GTEST_SKIP() << "needs root and setpriv to run the door as nobody";
  ASSERT_EQ(RunInit({"--demo", Casino().string()}, dir.path()), 0);
  chmod(Casino().c_str(), 0755);  // readable by everyone, writable by root alone

  PtySession denied = PtySession::Start(kSetpriv, AsNobody(kDoor, {"1"}), Casino());
  EXPECT_EQ(denied.Wait(20s), 5);
  EXPECT_THAT(denied.output(),
              HasSubstr("the door runs as nobody:nogroup (uid 65534, gid 65534) and may not open "
                        "SETUP.VTR for writing (root:root, mode 0644) in the folder " +
                        Casino().string() + " (root:root, mode 0755)"));
  EXPECT_THAT(denied.output(),
              HasSubstr("vantorra-init --owner USER[:GROUP] " + Casino().string()));

  std::string said;
  ASSERT_EQ(RunInit({"--owner", "nobody:nogroup", Casino().string()}, dir.path(), &said), 0);
  EXPECT_THAT(said, HasSubstr("to nobody:nogroup (uid 65534, gid 65534)"));
  PtySession door = PtySession::Start(kSetpriv, AsNobody(kDoor, {"1"}), Casino());
  ASSERT_TRUE(door.WaitForOutput("Please Enter Your Name : ", 20s)) << door.output();
  ASSERT_TRUE(door.Send("SYSOP\r"));
  ASSERT_TRUE(door.WaitForOutput(kMenu, 20s)) << door.output();
  ASSERT_TRUE(door.Send("\x1b"));
  EXPECT_EQ(door.Wait(10s), 0) << door.output();
  struct stat made {};
  ASSERT_EQ(stat((Casino() / "GAMBLERS.VTR").c_str(), &made), 0);
  EXPECT_EQ(made.st_uid, kNobody) << "the door made its files as the BBS's user";
  EXPECT_EQ(made.st_gid, kNogroup);
}

// Another node stopped in the middle of a gift keeps the gambler's gate: the login waits its five
// seconds and ends with exit code 5, and the SysOp is told it is a lock of another node, not a
// file's access.
TEST_F(SysopGuideEndToEnd, ALoginLockedOutByAnotherNodeSaysSo) {
  DoorInstallation casino{{TestUser("MARY LOU", 100, 80, 40, 30, "xx-xx-xx")}};
  {
    PtySession first = casino.LogIn("MARY LOU");  // a returning gambler from now on
    Leave(first);
  }
  const int journal = open((casino.path() / "JOURNAL.VTR").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(journal, 0);
  struct flock gate {};
  gate.l_type = F_WRLCK;
  gate.l_whence = SEEK_SET;
  gate.l_start = off_t(GateLockOffset(0));  // MARY LOU is the user file's first record
  gate.l_len = 1;
  ASSERT_EQ(fcntl(journal, F_SETLK, &gate), 0);

  PtySession door = PtySession::Start(kDoor, {"1"}, casino.path());
  ASSERT_TRUE(door.WaitForOutput("Please Enter Your Name : ", 10s)) << door.output();
  ASSERT_TRUE(door.Send("MARY LOU\r"));
  EXPECT_EQ(door.Wait(30s), 5);
  close(journal);
  EXPECT_THAT(door.output(),
              HasSubstr("vantorra: run-time error 5: the login could not be written: another node "
                        "kept the records of \"MARY LOU\" locked for more than 5 seconds"));
  EXPECT_THAT(door.output(), Not(HasSubstr("File access denied:")));
  const std::vector<uint8_t> log = casino.FileBytes("PROG_ERR.LOG");
  const std::string logged(log.begin(), log.end());
  EXPECT_THAT(logged, HasSubstr("Exitcode = 5\r\nDOS ERROR      :File access denied\r\n"))
      << "the report's own lines stay as they are";
  EXPECT_THAT(logged, HasSubstr("Cause : the login could not be written"));
}

// A signal on a disk too full for PROG_ERR.LOG's report: the visit is committed, the exit code
// is the failed write's, and standard error says both what ended the visit and what failed.
TEST_F(SysopGuideEndToEnd, AnEndWhoseReportCannotBeWrittenIsToldOnStandardError) {
  DoorInstallation casino{{TestUser("MARY LOU", 100, 80, 40, 30, "xx-xx-xx")}};
  // `ulimit -f 128` is 64 KiB in blocks of 512 bytes, 128 KiB in blocks of 1024 (shells differ):
  // either way the log is full, and the other files have room.
  WriteFileBytes(casino.path() / "PROG_ERR.LOG", std::vector<uint8_t>(131072, '-'));
  PtySession door =
      PtySession::Start("/bin/sh", {"-c", "ulimit -f 128 && exec \"$0\" 1", kDoor}, casino.path());
  ASSERT_TRUE(door.WaitForOutput("Please Enter Your Name : ", 10s)) << door.output();
  ASSERT_TRUE(door.Send("MARY LOU\r"));
  ASSERT_TRUE(door.WaitForOutput(kMenu, 20s)) << door.output();
  door.Signal(SIGTERM);
  EXPECT_EQ(door.Wait(10s), 101);
  EXPECT_THAT(door.output(),
              HasSubstr("vantorra: the end of the run (exit code 1, Terminated By SIGTERM) could "
                        "not be reported in full: run-time error 101, Disk write error: " +
                        (casino.path() / "PROG_ERR.LOG").string()));
  ASSERT_EQ(casino.Gamblers().size(), 1u) << "the visit was committed before the report";
}

}  // namespace
}  // namespace vtr::testing

// Whole visits on a disk that fails: in memory, so that every fault happens exactly where the test
// puts it, in-process and for every user (the superuser too).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "casino/drop_file.h"
#include "casino/exit_report.h"
#include "support/door_run.h"

namespace vtr::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::string kWriteErrorReport =
    "Exitcode = 101\r\nI/O ERROR      :Disk write error\r\nAddress of error:\r\n";

GamblerRecord Gambler(const std::string& name) {
  GamblerRecord gambler;
  gambler.Name = name;
  gambler.LastMonth = 3;
  gambler.LastDay = 14;  // the fake clock's day: no daily reset
  return gambler;
}

class DiskFaultTest : public DoorRunFixture {
 protected:
  DiskFaultTest() : DoorRunFixture(Storage::kMemory), disk(dir.memory()) {
    InstallBoard();
    WriteGamblers({Gambler("SYSOP")});
  }

  std::string Log() const {
    std::vector<uint8_t> bytes = FileBytes("PROG_ERR.LOG");
    return {bytes.begin(), bytes.end()};
  }

  MemoryFileSystem& disk;
};

// The disk fills up during the visit: the line of today's list cannot be appended when the
// gambler leaves. The visit ends with the write error and writes nothing more back; the report
// reaches the console even though the log cannot take it.
TEST_F(DiskFaultTest, TheDiskFullWhileLeavingEndsWithAWriteErrorAndWritesNothingMore) {
  terminal.Keys("MARY LOU\r").Then([&] { disk.SetFreeSpace(0); }).Keys("\x1b");
  const std::vector<uint8_t> users_before = FileBytes("USERS.DAT");
  EXPECT_EQ(RunDoor(), 101);
  EXPECT_THAT(Output(), HasSubstr(kWriteErrorReport));
  EXPECT_THAT(Output(), Not(HasSubstr("Returning to")));
  EXPECT_TRUE(FileBytes("TGAMBLER.VTR").empty());
  EXPECT_EQ(FileBytes("USERS.DAT"), users_before);
  ASSERT_EQ(ReadGamblers().size(), 2u);
  EXPECT_EQ(ReadGamblers()[1].Name, "MARY LOU") << "the new gambler's record of the login stays";
  EXPECT_THAT(Log(), Not(HasSubstr("Run-time error occurred")));
  EXPECT_EQ(disk.OpenFiles(), 0);
}

// A new gambler's record reaches the disk only in part: the file is cut back to its whole
// records, so that the next visit (once there is room again) reads it as before.
TEST_F(DiskFaultTest, ANewGamblersRecordCutShortByAFullDiskIsTakenOffAgain) {
  const std::vector<uint8_t> gamblers_before = FileBytes("GAMBLERS.VTR");
  terminal.Then([&] { disk.SetFreeSpace(GamblerRecord::kSize / 2); }).Keys("MARY LOU\r");
  EXPECT_EQ(RunDoor(), 101);
  EXPECT_THAT(Output(), HasSubstr(kWriteErrorReport));
  EXPECT_EQ(FileBytes("GAMBLERS.VTR"), gamblers_before);

  disk.SetFreeSpace(1 << 20);
  terminal.ClearOutput();
  terminal.Keys("MARY LOU\r\x1b");
  EXPECT_EQ(RunDoor(), 0);
  ASSERT_EQ(ReadGamblers().size(), 2u);
  EXPECT_EQ(ReadGamblers()[1].Name, "MARY LOU");
}

// The gambler file fails when the gambler leaves (its login write went through): the BBS user
// record, written after it, stays as it was, and the report goes to the console and the log.
TEST_F(DiskFaultTest, AGamblerWriteFailingWhileLeavingKeepsTheUserRecordAndIsLogged) {
  disk.Fail(FileOperation::kWrite, dir / "GAMBLERS.VTR", EIO, /*after=*/1);
  std::vector<uint8_t> users_after_login;
  terminal.Keys("SYSOP\r").Then([&] { users_after_login = FileBytes("USERS.DAT"); }).Keys("\x1b");
  EXPECT_EQ(RunDoor(), 101);
  EXPECT_EQ(FileBytes("USERS.DAT"), users_after_login);
  EXPECT_THAT(Output(), HasSubstr(kWriteErrorReport));
  EXPECT_THAT(Log(), HasSubstr("Run-time error occurred\r\nNode : 1\r\n" + kWriteErrorReport));
  ASSERT_EQ(ReadToday().size(), 1u) << "today's list came before the failing write";
}

// Every read and write moves a few bytes only, as a busy network disk may: the visit still
// reads and writes whole records.
TEST_F(DiskFaultTest, ShortReadsAndWritesStillMoveWholeRecords) {
  for (const char* name :
       {"SETUP.VTR", "USERS.DAT", "RENEGADE.DAT", "GAMBLERS.VTR", "BESTGAMB.VTR", "TGAMBLER.VTR"}) {
    disk.LimitTransfers(dir / name, 7);
  }
  const std::vector<uint8_t> users_before = FileBytes("USERS.DAT");
  terminal.Keys("JOHN SMITH-JONES\r\x1b");
  EXPECT_EQ(RunDoor(), 0);
  EXPECT_THAT(Output(), HasSubstr("Returning to"));
  ASSERT_EQ(ReadGamblers().size(), 2u);
  EXPECT_EQ(ReadGamblers()[1].Name, "JOHN SMITH-JONES");
  ASSERT_EQ(ReadToday().size(), 1u);
  EXPECT_EQ(ReadToday()[0].Name, "JOHN SMITH-JONES");
  EXPECT_EQ(FileBytes("USERS.DAT"), users_before) << "no credit changed, no byte changed";
  EXPECT_EQ(FileBytes("BESTGAMB.VTR").size(), BestGamblersRecord::kSize);
}

struct OpenFaultCase {
  const char* name;
  const char* file;
  int error;
  int code;          // the run-time error the visit ends with
  const char* line;  // the report's error line
};

void PrintTo(const OpenFaultCase& fault, std::ostream* out) { *out << fault.name; }

class OpenFaultTest : public DiskFaultTest, public ::testing::WithParamInterface<OpenFaultCase> {};

TEST_P(OpenFaultTest, AFileThatCannotBeOpenedStopsTheVisitWithItsError) {
  disk.Fail(FileOperation::kOpen, dir / GetParam().file, GetParam().error);
  const std::vector<uint8_t> gamblers_before = FileBytes("GAMBLERS.VTR");
  terminal.Keys("SYSOP\r");
  EXPECT_EQ(RunDoor(), GetParam().code);
  EXPECT_THAT(Output(), HasSubstr(GetParam().line));
  EXPECT_THAT(Log(), HasSubstr(GetParam().line));
  EXPECT_EQ(FileBytes("GAMBLERS.VTR"), gamblers_before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenFaultTest,
    ::testing::Values(
        OpenFaultCase{.name = "UserFileAccessDenied",
                      .file = "USERS.DAT",
                      .error = EACCES,
                      .code = 5,
                      .line = "Exitcode = 5\r\nDOS ERROR      :File access denied\r\n"},
        OpenFaultCase{.name = "ConfigurationTooManyOpenFiles",
                      .file = "RENEGADE.DAT",
                      .error = EMFILE,
                      .code = 4,
                      .line = "Exitcode = 4\r\nDOS ERROR      :Too many open files\r\n"},
        OpenFaultCase{.name = "SetupOnAReadOnlyDisk",
                      .file = "SETUP.VTR",
                      .error = EROFS,
                      .code = 5,
                      .line = "Exitcode = 5\r\nDOS ERROR      :File access denied\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another node adds a user while this one searches the user file (after the search's first
// read): the search reads on until a read finds nothing more, and so finds the new user.
TEST_F(DiskFaultTest, TheUserSearchSeesAUserAddedMeanwhile) {
  auto users = dir / "USERS.DAT";
  disk.BeforeNext(FileOperation::kRead, users, [&](std::vector<uint8_t>&) {
    disk.BeforeNext(FileOperation::kRead, users, [](std::vector<uint8_t>& bytes) {
      auto added = Encode(TestUser("NEW CALLER", 30, 0, 0, 10));
      bytes.insert(bytes.end(), added.begin(), added.end());
    });
  });
  terminal.Keys("NEW CALLER\r\x1b");
  EXPECT_EQ(RunDoor(), 0);
  EXPECT_THAT(Output(), Not(HasSubstr("Name Not Found")));
  ASSERT_EQ(ReadGamblers().size(), 2u);
  EXPECT_EQ(ReadGamblers()[1].Name, "NEW CALLER");
}

// The user file is cut short inside a record while it is searched: the read of that record
// stops the visit, nothing is written.
TEST_F(DiskFaultTest, AUserFileCutShortDuringTheSearchIsAReadPastTheEnd) {
  disk.BeforeNext(FileOperation::kRead, dir / "USERS.DAT", [](std::vector<uint8_t>& users) {
    users.resize(BbsUserRecord::kSize + BbsUserRecord::kSize / 2);
  });
  const std::vector<uint8_t> gamblers_before = FileBytes("GAMBLERS.VTR");
  terminal.Keys("MARY LOU\r");
  EXPECT_EQ(RunDoor(), 100);
  EXPECT_THAT(Output(), HasSubstr("I/O ERROR      :Disk read error, read past eof on Typed File"));
  EXPECT_EQ(FileBytes("GAMBLERS.VTR"), gamblers_before);
}

// The exit report's own log fails late, on closing: a run-time error of the exit hook, after
// the report has reached the console.
TEST_F(DiskFaultTest, ALogFailingOnCloseIsAWriteErrorAfterTheConsoleReport) {
  disk.Fail(FileOperation::kClose, dir / "PROG_ERR.LOG", EIO);
  door.state.ending = true;
  EXPECT_EQ(RunTimeErrorOf([&] { CasinoExitHook(visit, EndOfRun{2}); }), 101);
  EXPECT_THAT(Output(), HasSubstr("Program Termination\r\nNode : 1\r\nTime Limit Exceeded\r\n"));
}

// A log on a full disk: the report is on the console, the hook ends with the write error.
TEST_F(DiskFaultTest, ALogOnAFullDiskIsAWriteErrorAfterTheConsoleReport) {
  disk.SetFreeSpace(10);
  door.state.ending = true;
  EXPECT_EQ(RunTimeErrorOf([&] { CasinoExitHook(visit, EndOfRun{2}); }), 101);
  EXPECT_THAT(Output(), HasSubstr("Program Termination\r\nNode : 1\r\nTime Limit Exceeded\r\n"));
}

// A drop file that cannot be read vouches for nobody; one read a few bytes at a time still
// names its user.
TEST_F(DiskFaultTest, ADropFileIsReadWholeOrNotAtAll) {
  const std::string text = "B\r\nS\r\nO\r\nCOM1\r\n2400\r\n0\r\nMARY\r\nLOU\r\n";
  dir.WriteBytes(dir / "DORINFO1.DEF", {text.begin(), text.end()});
  disk.LimitTransfers(dir / "DORINFO1.DEF", 3);
  DropFileReading whole = ReadDropFile(files, dir / "DORINFO1.DEF");
  ASSERT_TRUE(whole.user) << whole.problem;
  EXPECT_TRUE(whole.user->Names("MARY LOU"));
  disk.Fail(FileOperation::kRead, dir / "DORINFO1.DEF", EIO, /*after=*/2);
  EXPECT_EQ(ReadDropFile(files, dir / "DORINFO1.DEF").user, std::nullopt);
  EXPECT_EQ(disk.OpenFiles(), 0);
}

}  // namespace
}  // namespace vtr::testing

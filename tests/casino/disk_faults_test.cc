// Whole visits on a disk that fails: in memory, so that every fault happens exactly where the test
// puts it, in-process and for every user (the superuser too).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "board/drop_file.h"
#include "board/exit_report.h"
#include "casino/driver.h"
#include "store/data_files.h"
#include "support/door_run.h"
#include "support/result_matchers.h"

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

// The disk fills up during the visit: the line of today's list no longer fits when the gambler
// leaves. The records that hold credits are written in place before it, so the 10 minutes held
// as chips are back in the user file; the failed line ends the visit with the write error, whose
// report reaches the console even though the log cannot take it.
TEST_F(DiskFaultTest, ADiskTooFullForTodaysLineStillTakesTheChipsBackIntoTheRecords) {
  LogIn("MARY LOU");
  visit.ChipsInHand = {100, 0, 0};  // 10 minutes at rate 10
  visit.gambler.Account[kBlue] = 7;
  disk.SetFreeSpace(0);
  terminal.Keys("\x1b");
  EXPECT_EQ(RunTimeErrorOf([&] { PlayAndLeave(visit); }), 101);
  EXPECT_EQ(ReadUsers()[2].TimeLeft, 70);
  ASSERT_EQ(ReadGamblers().size(), 2u);
  EXPECT_EQ(ReadGamblers()[1].Account[kBlue], 7);
  EXPECT_TRUE(FileBytes("TGAMBLER.VTR").empty());
  EXPECT_EQ(disk.OpenFiles(), 1) << "only the journal, which holds the claim while the door runs";

  door.shutdown.ending = true;
  EXPECT_EQ(RunTimeErrorOf([&] { CasinoExitHook(visit, EndOfRun{101, true}); }), 101);
  EXPECT_THAT(Output(), HasSubstr(kWriteErrorReport));
  EXPECT_TRUE(Log().empty()) << "a report that does not fit is not left in part";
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
// record, written after it in the same commit, stays as it was, and the report goes to the
// console and the log. The next start finishes the commit: both records as the visit left them.
TEST_F(DiskFaultTest, AGamblerWriteFailingWhileLeavingIsFinishedByTheNextStart) {
  LogIn("SYSOP");
  const std::vector<uint8_t> users_after_login = FileBytes("USERS.DAT");
  disk.Fail(FileOperation::kWrite, dir / "GAMBLERS.VTR", EIO, /*after=*/0, /*times=*/1);
  visit.ChipsInHand = {100, 0, 0};  // 10 minutes at rate 10
  visit.gambler.Account[kBlue] = 9;
  terminal.Keys("\x1b");
  EXPECT_EQ(RunTimeErrorOf([&] { PlayAndLeave(visit); }), 101);
  EXPECT_EQ(FileBytes("USERS.DAT"), users_after_login);
  EXPECT_EQ(ReadGamblers()[0].Account[kBlue], 0);
  EXPECT_TRUE(ReadToday().empty()) << "today's list comes after the records";
  door.shutdown.ending = true;
  CasinoExitHook(visit, EndOfRun{101, true});
  EXPECT_THAT(Output(), HasSubstr(kWriteErrorReport));
  EXPECT_THAT(Log(), HasSubstr("Run-time error occurred\r\nNode : 1\r\n" + kWriteErrorReport));

  terminal.Keys("MARY LOU\r\x1b");
  EXPECT_EQ(RunDoor(), 0);
  EXPECT_EQ(ReadUsers()[0].TimeLeft, 130);
  EXPECT_EQ(ReadGamblers()[0].Account[kBlue], 9);
}

// The disk gives out half-way through writing the gambler's record back when the gambler leaves
// (here with 10 minutes deposited, after her login's birthday gift): the record keeps its bytes of
// the login, the error is reported, and the next start finishes the commit.
TEST_F(DiskFaultTest, AGamblerRecordCutShortWhileLeavingGetsItsOldBytesBack) {
  clock.Set(1994, 12, 24, 20, 0);  // MARY LOU's birthday
  const auto gamblers = dir / "GAMBLERS.VTR";
  std::vector<uint8_t> gamblers_after_login, users_after_login;
  terminal.Keys("MARY LOU\r")
      .Then([&] {
        gamblers_after_login = FileBytes("GAMBLERS.VTR");
        users_after_login = FileBytes("USERS.DAT");
        disk.LimitTransfers(gamblers, 100);
        disk.Fail(FileOperation::kWrite, gamblers, ENOSPC, /*after=*/1, /*times=*/1);
      })
      .Keys("Q10\r\x1b");
  EXPECT_EQ(RunDoor(), 101);
  EXPECT_THAT(Output(), HasSubstr(kWriteErrorReport));
  EXPECT_EQ(FileBytes("GAMBLERS.VTR"), gamblers_after_login);
  EXPECT_EQ(FileBytes("USERS.DAT"), users_after_login);

  terminal.ClearOutput();
  terminal.Keys("MARY LOU\r\x1b");
  EXPECT_EQ(RunDoor(), 0);
  ASSERT_EQ(ReadGamblers().size(), 2u);
  EXPECT_EQ(ReadGamblers()[1].Account, (ByColour<uint16_t>{25, 25, 100}))
      << "the deposit finished by the next start, the birthday gift given once";
}

// The same for the BBS user record, which holds the chips turned back into minutes.
TEST_F(DiskFaultTest, AUserRecordCutShortWhileLeavingGetsItsOldBytesBack) {
  const auto users = dir / "USERS.DAT";
  LogIn("SYSOP");
  visit.ChipsInHand = {100, 0, 0};  // 10 minutes at rate 10
  const std::vector<uint8_t> users_after_login = FileBytes("USERS.DAT");
  disk.LimitTransfers(users, 500);
  disk.Fail(FileOperation::kWrite, users, EDQUOT, /*after=*/1, /*times=*/1);
  terminal.Keys("\x1b");
  EXPECT_EQ(RunTimeErrorOf([&] { PlayAndLeave(visit); }), 101);
  EXPECT_EQ(FileBytes("USERS.DAT"), users_after_login);

  // The next start finishes the commit: the 10 minutes are back, once.
  terminal.Keys("SYSOP\r\x1b");
  EXPECT_EQ(RunDoor(), 0);
  EXPECT_EQ(ReadUsers()[0].TimeLeft, 130);
}

// The disk fills up in the middle of today's line: the list keeps its size and its lines, the
// error is reported, and the next visit's line goes where it belongs.
TEST_F(DiskFaultTest, ALineOfTodaysListCutShortByAFullDiskIsTakenOffAgain) {
  std::vector<uint8_t> list_before;
  terminal.Keys("SYSOP\r\x1b");
  ASSERT_EQ(RunDoor(), 0);
  list_before = FileBytes("TGAMBLER.VTR");
  ASSERT_EQ(list_before.size(), TodayRecord::kSize);

  terminal.ClearOutput();
  terminal.Keys("MARY LOU\r").Then([&] { disk.SetFreeSpace(TodayRecord::kSize / 2); }).Keys("\x1b");
  EXPECT_EQ(RunDoor(), 101);
  EXPECT_THAT(Output(), HasSubstr(kWriteErrorReport));
  EXPECT_EQ(FileBytes("TGAMBLER.VTR"), list_before);

  disk.SetFreeSpace(1 << 20);
  terminal.ClearOutput();
  terminal.Keys("JOHN SMITH-JONES\r\x1b");
  EXPECT_EQ(RunDoor(), 0);
  ASSERT_EQ(ReadToday().size(), 2u);
  EXPECT_EQ(ReadToday()[0].Name, "SYSOP");
  EXPECT_EQ(ReadToday()[1].Name, "JOHN SMITH-JONES");
}

// A whole visit touches the shared files only under record locks, and what leaving commits is on
// the disk itself when the door ends: a new weekday's list, a new gambler, a best of the day.
TEST_F(DiskFaultTest, EveryWriteOfAVisitIsLockedAndWhatLeavingWritesIsOnTheDisk) {
  setup.ListWeekday = 4;  // another weekday's list: it starts again
  WriteSetup();
  dir.WriteBytes(dir / "TGAMBLER.VTR",
                 RecordBytes(std::vector<TodayRecord>{{"OLD", 8, 0, 9, 0, {}}}));
  GamblerRecord sysop = Gambler("SYSOP");
  sysop.WinningsToday[kGreen][kSlotMachine] = 300;
  WriteGamblers({sysop});
  terminal.Keys("SYSOP\rY\r\x1b");  // today's players, and back to the menu
  EXPECT_EQ(RunDoor(), 0);
  EXPECT_EQ(ReadBestGamblers(visit).Amount[kGreen], 300);
  terminal.Keys("MARY LOU\r\x1b");
  EXPECT_EQ(RunDoor(), 0);
  ASSERT_EQ(ReadToday().size(), 2u);
  for (const char* name :
       {"SETUP.VTR", "GAMBLERS.VTR", "TGAMBLER.VTR", "BESTGAMB.VTR", "USERS.DAT"}) {
    EXPECT_EQ(disk.WritesOutsideLocks(dir / name), 0) << name;
  }
  for (const char* name : {"GAMBLERS.VTR", "TGAMBLER.VTR", "USERS.DAT"}) {
    EXPECT_EQ(disk.DurableBytes(dir / name), FileBytes(name)) << name;
  }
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
  door.shutdown.ending = true;
  EXPECT_EQ(RunTimeErrorOf([&] { CasinoExitHook(visit, EndOfRun{2}); }), 101);
  EXPECT_THAT(Output(), HasSubstr("Program Termination\r\nNode : 1\r\nTime Limit Exceeded\r\n"));
}

// A log on a full disk: the report is on the console, the hook ends with the write error.
TEST_F(DiskFaultTest, ALogOnAFullDiskIsAWriteErrorAfterTheConsoleReport) {
  disk.SetFreeSpace(10);
  door.shutdown.ending = true;
  EXPECT_EQ(RunTimeErrorOf([&] { CasinoExitHook(visit, EndOfRun{2}); }), 101);
  EXPECT_THAT(Output(), HasSubstr("Program Termination\r\nNode : 1\r\nTime Limit Exceeded\r\n"));
  EXPECT_TRUE(Log().empty()) << "whole or not at all";

  // Once there is room the next report is whole, and the still empty log gets its header.
  disk.SetFreeSpace(1 << 20);
  CasinoExitHook(visit, EndOfRun{2});
  EXPECT_EQ(Log().substr(0, 50), "Error Log Generated by Vantorra \r\nDate : 03-14-94 ");
}

// A drop file that cannot be read vouches for nobody; one read a few bytes at a time still
// names its user.
TEST_F(DiskFaultTest, ADropFileIsReadWholeOrNotAtAll) {
  const std::string text = "B\r\nS\r\nO\r\nCOM1\r\n38400\r\n0\r\nMARY\r\nLOU\r\n";
  dir.WriteBytes(dir / "DORINFO1.DEF", {text.begin(), text.end()});
  disk.LimitTransfers(dir / "DORINFO1.DEF", 3);
  Result<DropFileUser> whole = ReadDropFile(files, dir / "DORINFO1.DEF");
  ASSERT_THAT(whole, IsOk());
  EXPECT_TRUE(whole.value().Names("MARY LOU"));
  disk.Fail(FileOperation::kRead, dir / "DORINFO1.DEF", EIO, /*after=*/2);
  EXPECT_FALSE(ReadDropFile(files, dir / "DORINFO1.DEF").ok());
  EXPECT_EQ(disk.OpenFiles(), 0);
}

}  // namespace
}  // namespace vtr::testing

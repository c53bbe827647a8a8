// The setup program on a SETUP.VTR kept in memory: the save when the disk fails it, and when
// another program changed the file while the SysOp was editing.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/process/errors.h"
#include "setup_fixture.h"
#include "setup_program_fixture.h"
#include "support/memory_file_system.h"

namespace vtr::testing {
namespace {

using Bytes = std::vector<uint8_t>;
using BytesChange = std::function<void(Bytes&)>;
using DiskChange = std::function<void(MemoryFileSystem&, const std::filesystem::path&)>;

// Two edits far apart, so that the save has two stretches of the record to write.
constexpr char kTwoEdits[] =
    "GMB12345\r\x1b"
    "PU/bbs/users\r\x1b";
void MakeTwoEdits(Bytes& bytes) {
  PutWord(bytes, offset::kMaxWinnings, 12345);
  PutString(bytes, offset::kBbsUserPath, "/bbs/users");
}

void NewWeekday(Bytes& bytes) { bytes[offset::kListWeekday] = 5; }

class SetupSavingTest : public SetupProgramFixture {
 protected:
  SetupSavingTest() { files.SetFile(setup_path, original); }

  int Run() { return RunOn(files, folder, {}); }

  // The SysOp types `keys`, `meanwhile` happens to the disk, then the SysOp leaves with X.
  int EditThenLeave(const std::string& keys, const DiskChange& meanwhile) {
    terminal.Keys(keys).Then([&] { meanwhile(files, setup_path); }).Keys("X");
    return Run();
  }

  Bytes Original(const BytesChange& change) const {
    Bytes bytes = original;
    change(bytes);
    return bytes;
  }

  const std::filesystem::path folder = "/casino";
  const std::filesystem::path setup_path = folder / "SETUP.VTR";
  MemoryFileSystem files{folder};
  const Bytes original = BytesOf(PatternedSetup());
};

// What another program wrote into SETUP.VTR while the editor was open stays, wherever the SysOp
// edited nothing: above all the weekday of today's list, which the door records at its first
// start of a new weekday. Undoing it would make the next door start empty today's list again.
struct MeanwhileCase {
  const char* name;
  std::string keys;
  BytesChange meanwhile;  // another program's change to the file
  BytesChange saved;      // the file after the save: the original with these changes
};

void PrintTo(const MeanwhileCase& c, std::ostream* os) { *os << c.name; }

class ChangedMeanwhileTest : public SetupSavingTest,
                             public ::testing::WithParamInterface<MeanwhileCase> {};

TEST_P(ChangedMeanwhileTest, TheSaveChangesOnlyWhatTheSysOpEdited) {
  const MeanwhileCase& c = GetParam();
  auto change_the_file = [&](MemoryFileSystem& disk, const std::filesystem::path& path) {
    Bytes bytes = disk.FileBytes(path);
    c.meanwhile(bytes);
    disk.SetFile(path, bytes);
  };
  EXPECT_EQ(EditThenLeave(c.keys, change_the_file), 0);
  EXPECT_EQ(Differences(files.FileBytes(setup_path), Original(c.saved)), "");
  EXPECT_EQ(files.WritesOutsideLocks(setup_path), 0)
      << "read again and written under the record lock the door takes for its weekday";
  EXPECT_EQ(err.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Saves, ChangedMeanwhileTest,
    ::testing::Values(MeanwhileCase{.name = "the_door_records_a_new_weekday",
                                    .keys = "GMB12345\r\x1b",
                                    .meanwhile = NewWeekday,
                                    .saved =
                                        [](Bytes& bytes) {
                                          NewWeekday(bytes);
                                          PutWord(bytes, offset::kMaxWinnings, 12345);
                                        }},
                      MeanwhileCase{.name = "a_new_weekday_and_no_edits",
                                    .keys = "G\x1b",
                                    .meanwhile = NewWeekday,
                                    .saved = NewWeekday},
                      MeanwhileCase{.name = "bytes_of_fields_the_editor_does_not_show",
                                    .keys = kTwoEdits,
                                    .meanwhile =
                                        [](Bytes& bytes) {
                                          bytes[13668] = 0xAA;  // reserved
                                          bytes[14096] = 36;    // the first red roulette number
                                        },
                                    .saved =
                                        [](Bytes& bytes) {
                                          bytes[13668] = 0xAA;
                                          bytes[14096] = 36;
                                          MakeTwoEdits(bytes);
                                        }},
                      MeanwhileCase{.name = "the_field_the_sysop_edits",
                                    .keys = "GMB12345\r\x1b",
                                    .meanwhile =
                                        [](Bytes& bytes) {
                                          NewWeekday(bytes);
                                          PutWord(bytes, offset::kMaxWinnings, 999);
                                        },
                                    .saved =
                                        [](Bytes& bytes) {
                                          NewWeekday(bytes);
                                          PutWord(bytes, offset::kMaxWinnings, 12345);
                                        }}),
    CaseName);

// A save the disk fails: the main screen says so and why, and the SysOp may try again; one who
// gives up with Ctrl-C is told why and that the changes are lost, the exit code is the run-time
// error, and the file stays as it was unless even putting it back failed.
struct FailedSaveCase {
  const char* name;
  DiskChange fault;  // arises while the SysOp edits
  int exit_code;
  std::string message;               // after "vantorra-setup: "
  std::optional<BytesChange> saved;  // the file afterwards, from the original; none: unknown
};

void PrintTo(const FailedSaveCase& c, std::ostream* os) { *os << c.name; }

void Unchanged(Bytes&) {}

class FailedSaveTest : public SetupSavingTest,
                       public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSaveTest, IsReported) {
  const FailedSaveCase& c = GetParam();
  terminal.Keys(kTwoEdits)
      .Then([&] { c.fault(files, setup_path); })
      .Keys("X")
      .Then([&] {
        EXPECT_NE(terminal.screen()
                      .TextAt({7, 21}, 67)
                      .find("NOT SAVED. X tries again; Ctrl-C "
                            "leaves without saving."),
                  std::string::npos)
            << terminal.screen().Dump();
        EXPECT_NE(terminal.screen().TextAt({1, 23}, 80).find("SETUP.VTR"), std::string::npos);
      })
      .Keys("\x03");
  EXPECT_EQ(Run(), c.exit_code);
  EXPECT_EQ(err.str(), "vantorra-setup: interrupted; the save had failed: " + c.message + "\n");
  if (c.saved) {
    EXPECT_EQ(Differences(files.FileBytes(setup_path), Original(*c.saved)), "");
  }
  EXPECT_EQ(files.OpenFiles(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailedSaveTest,
    ::testing::Values(
        FailedSaveCase{
            .name = "the_file_cannot_be_opened",
            .fault = [](auto& disk,
                        const auto& path) { disk.Fail(FileOperation::kOpen, path, EIO); },
            .exit_code = dos_error::kAccessDenied,
            .message = "cannot open /casino/SETUP.VTR: Input/output error; the changes are lost",
            .saved = Unchanged},
        FailedSaveCase{
            .name = "the_file_was_made_read_only",
            .fault = [](auto& disk, const auto& path) { disk.MakeReadOnly(path); },
            .exit_code = dos_error::kAccessDenied,
            .message = "cannot open /casino/SETUP.VTR: Permission denied; the changes are lost",
            .saved = Unchanged},
        FailedSaveCase{
            .name = "the_record_cannot_be_read_again",
            .fault = [](auto& disk,
                        const auto& path) { disk.Fail(FileOperation::kRead, path, EIO); },
            .exit_code = dos_error::kAccessDenied,
            .message = "cannot read /casino/SETUP.VTR: Input/output error; the changes are lost",
            .saved = Unchanged},
        FailedSaveCase{
            .name = "the_file_shrank_below_a_record",
            .fault =
                [](auto& disk, const auto& path) {
                  Bytes bytes = disk.FileBytes(path);
                  bytes.resize(14000);
                  disk.SetFile(path, bytes);
                },
            .exit_code = dos_error::kReadPastEnd,
            .message = "/casino/SETUP.VTR is 14000 bytes long, shorter than a setup record of "
                       "14132 bytes; the changes are lost",
            .saved = [](Bytes& bytes) { bytes.resize(14000); }},
        FailedSaveCase{
            .name = "the_disk_is_full_after_the_first_stretch",
            .fault =
                [](auto& disk, const auto& path) {
                  disk.Fail(FileOperation::kWrite, path, ENOSPC, /*after=*/1, /*times=*/1);
                },
            .exit_code = dos_error::kDiskWrite,
            .message =
                "cannot write /casino/SETUP.VTR: No space left on device; the changes are lost",
            .saved = Unchanged},
        FailedSaveCase{
            .name = "short_writes_then_an_error",
            .fault =
                [](auto& disk, const auto& path) {
                  disk.LimitTransfers(path, 1);
                  disk.Fail(FileOperation::kWrite, path, EIO, /*after=*/4, /*times=*/1);
                },
            .exit_code = dos_error::kDiskWrite,
            .message = "cannot write /casino/SETUP.VTR: Input/output error; the changes are lost",
            .saved = Unchanged},
        FailedSaveCase{
            .name = "the_disk_fails_every_write_after_the_first",
            .fault =
                [](auto& disk, const auto& path) {
                  disk.Fail(FileOperation::kWrite, path, EIO, /*after=*/1);
                },
            .exit_code = dos_error::kDiskWrite,
            .message = "cannot write /casino/SETUP.VTR: Input/output error; the changes are lost, "
                       "and /casino/SETUP.VTR may hold part of them",
            .saved = std::nullopt},
        FailedSaveCase{
            .name = "the_disk_cannot_keep_what_was_written",
            .fault = [](auto& disk,
                        const auto& path) { disk.Fail(FileOperation::kSync, path, EIO); },
            .exit_code = dos_error::kDiskWrite,
            .message = "cannot write /casino/SETUP.VTR: Input/output error; the changes are lost, "
                       "and /casino/SETUP.VTR may hold part of them",
            .saved = std::nullopt},
        FailedSaveCase{
            .name = "the_close_reports_a_late_write_error",
            .fault = [](auto& disk,
                        const auto& path) { disk.Fail(FileOperation::kClose, path, EIO); },
            .exit_code = dos_error::kDiskWrite,
            .message = "cannot write /casino/SETUP.VTR: Input/output error; the changes are lost",
            .saved = std::nullopt}),
    CaseName);

// The save overwrites the record in place: it needs no free space, and writes that move only
// part of their bytes are carried on.
struct SlowDiskCase {
  const char* name;
  DiskChange condition;
};

void PrintTo(const SlowDiskCase& c, std::ostream* os) { *os << c.name; }

class SlowDiskTest : public SetupSavingTest, public ::testing::WithParamInterface<SlowDiskCase> {};

TEST_P(SlowDiskTest, StillSavesEveryEdit) {
  EXPECT_EQ(EditThenLeave(kTwoEdits, GetParam().condition), 0);
  EXPECT_EQ(Differences(files.FileBytes(setup_path), Original(MakeTwoEdits)), "");
  EXPECT_EQ(err.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Disks, SlowDiskTest,
                         ::testing::Values(SlowDiskCase{"a_full_disk",
                                                        [](auto& disk, const auto&) {
                                                          disk.SetFreeSpace(0);
                                                        }},
                                           SlowDiskCase{"one_byte_per_transfer",
                                                        [](auto& disk, const auto& path) {
                                                          disk.LimitTransfers(path, 1);
                                                        }}),
                         CaseName);

// A save that fails once keeps the edits: X again saves them.
TEST_F(SetupSavingTest, AFailedSaveCanBeTriedAgain) {
  terminal.Keys(kTwoEdits)
      .Then([&] { files.Fail(FileOperation::kWrite, setup_path, ENOSPC, /*after=*/0, 1); })
      .Keys("X")
      .Then([&] { EXPECT_NE(terminal.screen().Dump().find("NOT SAVED"), std::string::npos); })
      .Keys("X");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Differences(files.FileBytes(setup_path), Original(MakeTwoEdits)), "");
  EXPECT_EQ(err.str(), "");
}

// The program ends, and the SysOp takes the changes as saved, only once they are on the disk
// itself: a power cut right after it loses nothing.
TEST_F(SetupSavingTest, ASavedRecordIsOnTheDiskBeforeTheProgramEnds) {
  EXPECT_EQ(EditThenLeave(kTwoEdits, [](auto&, const auto&) {}), 0);
  EXPECT_EQ(Differences(files.DurableBytes(setup_path), Original(MakeTwoEdits)), "");
}

TEST_F(SetupSavingTest, LeavingWithoutEditsWritesNothing) {
  auto writes_fail = [](MemoryFileSystem& disk, const std::filesystem::path& path) {
    disk.Fail(FileOperation::kWrite, path, EIO);
  };
  EXPECT_EQ(EditThenLeave("G\x1b", writes_fail), 0);
  EXPECT_EQ(Differences(files.FileBytes(setup_path), original), "");
  EXPECT_EQ(err.str(), "");
}

// SETUP.VTR that cannot be edited is refused before the console opens; it stays as it was.
struct RefusedFileCase {
  const char* name;
  DiskChange fault;
  int exit_code;
  std::string message;  // after "vantorra-setup: "
};

void PrintTo(const RefusedFileCase& c, std::ostream* os) { *os << c.name; }

class RefusedFileTest : public SetupSavingTest,
                        public ::testing::WithParamInterface<RefusedFileCase> {};

TEST_P(RefusedFileTest, BeforeAnyEdit) {
  const RefusedFileCase& c = GetParam();
  c.fault(files, setup_path);
  EXPECT_EQ(Run(), c.exit_code);
  EXPECT_EQ(err.str(), "vantorra-setup: " + c.message + "\n");
  EXPECT_EQ(consoles_opened, 0);
  EXPECT_EQ(files.FileBytes(setup_path), original);
  EXPECT_EQ(files.OpenFiles(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(
        // The file is opened for writing at once, as the save needs it.
        RefusedFileCase{"read_only", [](auto& disk, const auto& path) { disk.MakeReadOnly(path); },
                        dos_error::kAccessDenied,
                        "cannot open /casino/SETUP.VTR: Permission denied"},
        RefusedFileCase{
            "too_many_open_files",
            [](auto& disk, const auto& path) { disk.Fail(FileOperation::kOpen, path, EMFILE); },
            dos_error::kTooManyOpenFiles, "cannot open /casino/SETUP.VTR: Too many open files"},
        RefusedFileCase{
            "a_read_error",
            [](auto& disk, const auto& path) { disk.Fail(FileOperation::kRead, path, EIO); },
            dos_error::kAccessDenied, "cannot read /casino/SETUP.VTR: Input/output error"}),
    CaseName);

}  // namespace
}  // namespace vtr::testing

// Every file the door reads may be damaged or be something else than a file: a folder, a FIFO, a
// device, a symbolic-link loop, a record cut short, any bytes. Whole visits on the disk: each ends
// with the run-time error the damage calls for (reported on the console), or goes on with the
// damaged values brought into range; none crashes, waits for ever or faults under the sanitizers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/door_run.h"

namespace vtr::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::string kAccessDenied = "Exitcode = 5\r\nDOS ERROR      :File access denied\r\n";
const std::string kReadPastEnd =
    "Exitcode = 100\r\nI/O ERROR      :Disk read error, read past eof on Typed File\r\n";

using Damage = std::function<void(const std::filesystem::path&)>;

void MakeFolder(const std::filesystem::path& path) {
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
}

void MakeFifo(const std::filesystem::path& path) {
  std::filesystem::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
}

void MakeLinkLoop(const std::filesystem::path& path) {
  std::filesystem::remove(path);
  std::filesystem::create_symlink(path, path);
}

// The file's place taken by an endless device: read as a file it would never end.
void LinkToZeros(const std::filesystem::path& path) {
  std::filesystem::remove(path);
  std::filesystem::create_symlink("/dev/zero", path);
}

Damage CutTo(size_t size) {
  return [size](const std::filesystem::path& path) { std::filesystem::resize_file(path, size); };
}

struct DamagedFileCase {
  const char* name;
  const char* file;
  Damage damage;
  const char* keys;  // the caller's
  int exit_code;
  std::string report;  // what the console shows of it
};

void PrintTo(const DamagedFileCase& c, std::ostream* out) { *out << c.name; }

class DamagedFileTest : public DoorRunFixture,
                        public ::testing::WithParamInterface<DamagedFileCase> {
 protected:
  // A visit that waits for ever would hold the suite up: the alarm ends the test program.
  DamagedFileTest() : DoorRunFixture(Storage::kDisk) {
    ::alarm(60);
    setup.DropFilePath[0] = "DORINFO1.DEF";
    InstallBoard();
    WriteGamblers({KnownGambler("MARY LOU"), KnownGambler("SYSOP")});
    const std::string drop = "B\r\nS\r\nO\r\nCOM1\r\n38400\r\n0\r\nSYSOP\r\n\r\n";
    dir.WriteBytes(dir / "DORINFO1.DEF", {drop.begin(), drop.end()});
  }
  ~DamagedFileTest() override { ::alarm(0); }
};

TEST_P(DamagedFileTest, EndsWithItsErrorReported) {
  const DamagedFileCase& c = GetParam();
  c.damage(dir / c.file);
  terminal.Keys(c.keys);
  EXPECT_EQ(RunDoor(), c.exit_code);
  EXPECT_THAT(Output(), HasSubstr(c.report));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        DamagedFileCase{"SetupIsAFolder", "SETUP.VTR", MakeFolder, "", 5, kAccessDenied},
        DamagedFileCase{"SetupIsAFifo", "SETUP.VTR", MakeFifo, "", 5, kAccessDenied},
        DamagedFileCase{"SetupIsALinkLoop", "SETUP.VTR", MakeLinkLoop, "", 5, kAccessDenied},
        DamagedFileCase{"SetupIsADevice", "SETUP.VTR", LinkToZeros, "", 5, kAccessDenied},
        DamagedFileCase{"SetupCutShort", "SETUP.VTR", CutTo(SetupRecord::kSize - 1), "", 100,
                        kReadPastEnd},
        DamagedFileCase{"GamblersIsAFolder", "GAMBLERS.VTR", MakeFolder, "", 5, kAccessDenied},
        DamagedFileCase{"GamblersIsAFifo", "GAMBLERS.VTR", MakeFifo, "", 5, kAccessDenied},
        DamagedFileCase{"GamblersIsALinkLoop", "GAMBLERS.VTR", MakeLinkLoop, "", 5, kAccessDenied},
        DamagedFileCase{"GamblersEndsInAPartialRecord", "GAMBLERS.VTR",
                        CutTo(GamblerRecord::kSize + 100), "SYSOP\r", 100, kReadPastEnd},
        DamagedFileCase{"BestGamblersIsAFifo", "BESTGAMB.VTR", MakeFifo, "", 5, kAccessDenied},
        DamagedFileCase{"TodaysListIsAFolder", "TGAMBLER.VTR", MakeFolder, "", 5, kAccessDenied},
        DamagedFileCase{"TodaysListIsADevice", "TGAMBLER.VTR", LinkToZeros, "", 5, kAccessDenied},
        DamagedFileCase{"UserFileIsADevice", "USERS.DAT", LinkToZeros, "", 5, kAccessDenied},
        DamagedFileCase{"UserFileIsAFifo", "USERS.DAT", MakeFifo, "", 5, kAccessDenied},
        DamagedFileCase{"UserFileIsEmpty", "USERS.DAT", CutTo(0), "SYSOP\r", 100, kReadPastEnd},
        DamagedFileCase{"ConfigurationIsAFolder", "RENEGADE.DAT", MakeFolder, "SYSOP\r", 5,
                        kAccessDenied},
        DamagedFileCase{"ConfigurationIsALinkLoop", "RENEGADE.DAT", MakeLinkLoop, "SYSOP\r", 5,
                        kAccessDenied},
        DamagedFileCase{"ConfigurationCutShort", "RENEGADE.DAT", CutTo(5379), "SYSOP\r", 100,
                        kReadPastEnd},
        // A drop file that cannot be read vouches for nobody: the name is refused.
        DamagedFileCase{"DropFileIsAFifo", "DORINFO1.DEF", MakeFifo, "SYSOP\r", 0,
                        "Name Not Found In RENEGADE.DAT"},
        DamagedFileCase{"DropFileIsALinkLoop", "DORINFO1.DEF", MakeLinkLoop, "SYSOP\r", 0,
                        "Name Not Found In RENEGADE.DAT"}),
    [](const auto& info) { return std::string(info.param.name); });

// The error log itself may be damaged: the report still reaches the console, and the log's own
// failure is the run-time error the door ends with.
struct DamagedLogCase {
  const char* name;
  Damage damage;
  int exit_code;
};

void PrintTo(const DamagedLogCase& c, std::ostream* out) { *out << c.name; }

class DamagedLogTest : public DoorRunFixture, public ::testing::WithParamInterface<DamagedLogCase> {
 protected:
  DamagedLogTest() : DoorRunFixture(Storage::kDisk) { ::alarm(60); }
  ~DamagedLogTest() override { ::alarm(0); }
};

TEST_P(DamagedLogTest, TheReportReachesTheConsole) {
  GetParam().damage(dir / "PROG_ERR.LOG");  // no SETUP.VTR: run-time error 2
  EXPECT_EQ(RunDoor(), GetParam().exit_code);
  EXPECT_THAT(Output(), HasSubstr("Run-time error occurred\r\nNode : 1\r\nExitcode = 2\r\n"
                                  "DOS ERROR      :File not found\r\nAddress of error:\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Logs, DamagedLogTest,
                         ::testing::Values(DamagedLogCase{"LinkLoop", MakeLinkLoop, 5},
                                           DamagedLogCase{"Folder", MakeFolder, 5},
                                           DamagedLogCase{"Fifo", MakeFifo, 5},
                                           DamagedLogCase{"Device", LinkToZeros, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// A symbolic link planted in the place of one of the door's own files, pointing out of its place
// (at a file that exists or at none): the door refuses it as access denied and touches nothing
// behind it, on the disk as in memory. A user file behind a link stays usable (the SysOp's paths
// may point anywhere).
struct LinkedOwnFileCase {
  const char* name;
  Storage storage;
  const char* file;
  bool target_exists;
  const char* report;  // what the console shows of the end
};

void PrintTo(const LinkedOwnFileCase& c, std::ostream* out) { *out << c.name; }

class LinkedOwnFileTest : public DoorRunFixture,
                          public ::testing::WithParamInterface<LinkedOwnFileCase> {
 protected:
  LinkedOwnFileTest() : DoorRunFixture(GetParam().storage) {
    ::alarm(60);
    InstallBoard();
    if (GetParam().storage == Storage::kDisk) std::filesystem::create_directory(dir / "elsewhere");
    if (GetParam().target_exists) dir.WriteBytes(target, kPrecious);
    dir.Link(dir / GetParam().file, target);
  }
  ~LinkedOwnFileTest() override { ::alarm(0); }

  const std::vector<uint8_t> kPrecious{'r', 'o', 'o', 't', '\n'};
  const std::filesystem::path target = dir / "elsewhere" / "passwd";
};

TEST_P(LinkedOwnFileTest, IsRefusedAndWhatItPointsAtIsLeftAlone) {
  terminal.HangUp();  // at the name prompt: a report for the log
  EXPECT_EQ(RunDoor(), dos_error::kAccessDenied);
  EXPECT_THAT(Output(), HasSubstr(GetParam().report));
  if (GetParam().target_exists) {
    EXPECT_EQ(dir.ReadBytes(target), kPrecious);
  } else {
    EXPECT_FALSE(dir.Exists(target)) << "created behind the link";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkedOwnFileTest,
    ::testing::Values(
        LinkedOwnFileCase{"TodaysListOnDisk", Storage::kDisk, "TGAMBLER.VTR", true,
                          "Exitcode = 5\r\nDOS ERROR      :File access denied\r\n"},
        LinkedOwnFileCase{"TodaysListToNothingOnDisk", Storage::kDisk, "TGAMBLER.VTR", false,
                          "Exitcode = 5\r\nDOS ERROR      :File access denied\r\n"},
        LinkedOwnFileCase{"TodaysListInMemory", Storage::kMemory, "TGAMBLER.VTR", true,
                          "Exitcode = 5\r\nDOS ERROR      :File access denied\r\n"},
        LinkedOwnFileCase{"ErrorLogOnDisk", Storage::kDisk, "PROG_ERR.LOG", true, "Caller Hung Up"},
        LinkedOwnFileCase{"ErrorLogToNothingOnDisk", Storage::kDisk, "PROG_ERR.LOG", false,
                          "Caller Hung Up"},
        LinkedOwnFileCase{"ErrorLogInMemory", Storage::kMemory, "PROG_ERR.LOG", true,
                          "Caller Hung Up"}),
    [](const auto& info) { return std::string(info.param.name); });

// Damaged values that have a range are read inside it, and the visit goes on.
class DamagedValuesTest : public DoorRunFixture {
 protected:
  DamagedValuesTest() : DoorRunFixture(Storage::kDisk) { ::alarm(60); }
  ~DamagedValuesTest() override { ::alarm(0); }
};

// Every text of SETUP.VTR claims 255 characters: each is read as its field's capacity, and the
// menus are drawn from what the fields hold.
TEST_F(DamagedValuesTest, TextLengthsBeyondTheirFieldsReadAsTheFieldsCapacity) {
  InstallBoard();
  std::vector<uint8_t> bytes = FileBytes("SETUP.VTR");
  for (size_t i = 0; i < 140; ++i) bytes[420 + 61 * i] = 255;
  for (size_t i = 0; i < 140; ++i) bytes[8960 + 33 * i] = 255;
  dir.WriteBytes(dir / "SETUP.VTR", bytes);
  terminal.Keys("SYSOP\r\x1b");
  EXPECT_EQ(RunDoor(), 0);
  EXPECT_THAT(Output(), HasSubstr("Returning to"));
}

// A list line with times no clock shows (a damaged TGAMBLER.VTR): Today's Players shows the
// last hour and minute of the day instead of numbers that break its columns.
TEST_F(DamagedValuesTest, TodaysListTimesBeyondTheDayReadAsItsLastMinute) {
  InstallBoard();
  std::vector<uint8_t> line = RecordBytes(std::vector<TodayRecord>{{.Name = "JOHN SMITH-JONES"}});
  for (size_t offset : {37, 39, 41, 43}) line[offset] = line[offset + 1] = 0xff;
  dir.WriteBytes(dir / "TGAMBLER.VTR", line);
  terminal.Keys("SYSOP\rY").Then([&] {
    EXPECT_THAT(screen().Dump(), HasSubstr("23:59"));
    EXPECT_THAT(screen().Dump(), Not(HasSubstr("65535")));
  });
  terminal.Keys("\r\x1b");
  EXPECT_EQ(RunDoor(), 0);
}

// The SysOp may keep the BBS user file anywhere, behind a link in the door folder too.
TEST_F(DamagedValuesTest, AUserFileBehindALinkIsUsed) {
  InstallBoard();
  std::filesystem::create_directory(dir / "bbs");
  std::filesystem::rename(dir / "USERS.DAT", dir / "bbs" / "USERS.DAT");
  dir.Link(dir / "USERS.DAT", dir / "bbs" / "USERS.DAT");
  terminal.Keys("SYSOP\r\x1b");
  EXPECT_EQ(RunDoor(), 0);
  EXPECT_THAT(Output(), HasSubstr("Returning to"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "USERS.DAT"));
}

}  // namespace
}  // namespace vtr::testing

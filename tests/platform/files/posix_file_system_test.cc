// What sits at a path may be anything: only a regular file opens, and no open waits for anything
// (the other end of a FIFO, a device).
#include "platform/files/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/record_file.h"
#include "platform/process/errors.h"
#include "support/temp_dir.h"

namespace vtr {
namespace {

using testing::TempDir;
using testing::WriteFileBytes;

constexpr OpenMode kModes[] = {OpenMode::kRead, OpenMode::kReadWrite, OpenMode::kCreate,
                               OpenMode::kAppend};

// The run-time error an open stops with; 0 when it returns.
int RunTimeErrorOf(const std::function<void()>& open) {
  // Only RunTimeError is turned into a code. Any other exception passes through and fails the test
  // that called.
  try {
    open();
  } catch (const RunTimeError& error) {
    return error.code();
  }
  return 0;
}

struct NotAFileCase {
  const char* name;
  // A function, because the path lies in a temporary folder that exists only once the test's
  // fixture is built.
  std::function<void(const std::filesystem::path&)> place;  // puts it at the path
  int error;  // the errno of opening it for reading or for reading and writing
  int code;   // the run-time error of opening it as a record file
};

// GoogleTest finds this by the argument's type and prints the case's name in messages instead of
// the raw bytes of the struct.
void PrintTo(const NotAFileCase& c, std::ostream* out) { *out << c.name; }

class NotAFileTest : public ::testing::TestWithParam<NotAFileCase> {
 protected:
  // An open that waits would hold the test up for good: the alarm ends the test program instead.
  NotAFileTest() { ::alarm(20); }
  // Cancels the alarm, which would otherwise run on and end the program during a later test.
  ~NotAFileTest() override { ::alarm(0); }

  // `path` is built from `dir`, so `dir` must be declared first.
  TempDir dir;
  std::filesystem::path path = dir / "GAMBLERS.VTR";
  PosixFileSystem files;
};

TEST_P(NotAFileTest, IsRefusedInEveryModeWithoutWaiting) {
  GetParam().place(path);
  for (OpenMode mode : kModes) {
    FileSystem::Opened opened = files.Open(path, mode);
    EXPECT_EQ(opened.file, nullptr) << "mode " << int(mode);
    EXPECT_NE(opened.error, 0) << "mode " << int(mode);
    // The exact errno is fixed only for the modes that open what is already there. The creating
    // and appending modes may fail for another reason, so any error will do for them.
    if (mode == OpenMode::kRead || mode == OpenMode::kReadWrite) {
      EXPECT_EQ(opened.error, GetParam().error) << std::strerror(opened.error);
    }
  }
}

TEST_P(NotAFileTest, StopsARecordFileWithItsRunTimeError) {
  GetParam().place(path);
  EXPECT_EQ(RunTimeErrorOf([&] { RecordFile::Open(files, path, 206); }), GetParam().code);
  EXPECT_EQ(RunTimeErrorOf([&] { RecordFile::Create(files, path, 206); }), GetParam().code);
  // TryOpen is called without RunTimeErrorOf: it must report the refusal by an empty result, and
  // an exception from it would fail the test.
  EXPECT_FALSE(RecordFile::TryOpen(files, path, 206).has_value());
}

// Nothing holds the other end of the FIFO, so an ordinary blocking open for reading would wait
// here until the alarm.
void MakeFifo(const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }

// The target need not exist when the link is made, which the link loop below relies on.
void LinkTo(const std::filesystem::path& target, const std::filesystem::path& path) {
  std::filesystem::create_symlink(target, path);
}

// A listening socket's name in the folder.
void MakeSocket(const std::filesystem::path& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly less, to leave room for the closing zero that strcpy writes. A temporary folder with
  // too long a path fails here instead of writing past the array.
  ASSERT_LT(path.native().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path.c_str());
  // The bind creates the name, which stays in the folder after the descriptor is closed. EXPECT
  // rather than ASSERT lets the close run even when the bind fails.
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, NotAFileTest,
    ::testing::Values(
        NotAFileCase{.name = "Folder",
                     .place = [](const auto& path) { std::filesystem::create_directory(path); },
                     .error = EISDIR,
                     .code = dos_error::kAccessDenied},
        NotAFileCase{.name = "Fifo",
                     .place = MakeFifo,
                     .error = kNotARegularFile,
                     .code = dos_error::kAccessDenied},
        NotAFileCase{.name = "LinkToADeviceThatNeverEnds",
                     .place = [](const auto& path) { LinkTo("/dev/zero", path); },
                     .error = kNotARegularFile,
                     .code = dos_error::kAccessDenied},
        NotAFileCase{.name = "LinkToAnEmptyDevice",
                     .place = [](const auto& path) { LinkTo("/dev/null", path); },
                     .error = kNotARegularFile,
                     .code = dos_error::kAccessDenied},
        NotAFileCase{.name = "Socket",
                     .place = MakeSocket,
                     .error = ENXIO,
                     .code = dos_error::kAccessDenied},
        NotAFileCase{.name = "LinkLoop",
                     .place =
                         [](const auto& path) {
                           // The two links point at each other, so following either one never
                           // reaches a file and the system gives up with ELOOP.
                           LinkTo(path.string() + ".other", path);
                           LinkTo(path, path.string() + ".other");
                         },
                     .error = ELOOP,
                     .code = dos_error::kAccessDenied}),
    [](const auto& info) { return std::string(info.param.name); });

// A file of the program's own folder is never reached through a link in its place, whether the
// link points at a file that exists or at none: nothing behind the link is read, written, emptied
// or created, and the link stays.
struct OwnFileLinkCase {
  const char* name;
  bool target_exists;
};

void PrintTo(const OwnFileLinkCase& c, std::ostream* out) { *out << c.name; }

class OwnFileLinkTest : public ::testing::TestWithParam<OwnFileLinkCase> {
 protected:
  void SetUp() override {
    // The folder exists even when the target does not. An open that followed the link could then
    // really create the file, and the test would see it; without the folder such an open would
    // fail for an unrelated reason.
    std::filesystem::create_directory(elsewhere);
    if (GetParam().target_exists) WriteFileBytes(target, {1, 2, 3});
    std::filesystem::create_symlink(target, link);
  }

  void ExpectTargetUntouched() {
    // is_symlink looks at the link itself, so this fails if the link was replaced by a regular
    // file, even one with the right contents.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    if (GetParam().target_exists) {
      EXPECT_EQ(testing::ReadFileBytes(target), (std::vector<uint8_t>{1, 2, 3}));
    } else {
      EXPECT_FALSE(std::filesystem::exists(target)) << "created behind the link";
    }
  }

  TempDir dir;
  std::filesystem::path elsewhere = dir / "elsewhere";
  std::filesystem::path target = elsewhere / "passwd";
  std::filesystem::path link = dir / "PROG_ERR.LOG";
  PosixFileSystem files;
};

TEST_P(OwnFileLinkTest, IsRefusedInEveryMode) {
  for (OpenMode mode : kModes) {
    FileSystem::Opened opened = files.Open(OwnFile(link), mode);
    EXPECT_EQ(opened.file, nullptr) << "mode " << int(mode);
    // There is no loop here: ELOOP is also what the system reports when an open that must not
    // follow links meets one at the end of its path. Unlike for the paths above, it is expected in
    // all four modes.
    EXPECT_EQ(opened.error, ELOOP) << "mode " << int(mode) << ": " << std::strerror(opened.error);
  }
  ExpectTargetUntouched();
}

TEST_P(OwnFileLinkTest, StopsARecordFileWithAccessDenied) {
  EXPECT_EQ(RunTimeErrorOf([&] { RecordFile::Open(files, OwnFile(link), 45); }),
            dos_error::kAccessDenied);
  EXPECT_EQ(RunTimeErrorOf([&] { RecordFile::Create(files, OwnFile(link), 45); }),
            dos_error::kAccessDenied);
  EXPECT_FALSE(RecordFile::TryOpen(files, OwnFile(link), 45).has_value());
  // Checked after all three calls, so a Create that emptied the target before failing would be
  // noticed too.
  ExpectTargetUntouched();
}

INSTANTIATE_TEST_SUITE_P(Links, OwnFileLinkTest,
                         ::testing::Values(OwnFileLinkCase{"ToAFileElsewhere", true},
                                           OwnFileLinkCase{"ToAMissingFileElsewhere", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the refusals: OwnFile must turn away links without turning away regular
// files, whether the file exists already or is created by the open, as kAppend does for NEW.VTR.
TEST(PosixFileSystemTest, AnOwnFileThatIsARegularFileOpens) {
  TempDir dir;
  WriteFileBytes(dir / "TGAMBLER.VTR", {4, 5});
  PosixFileSystem files;
  FileSystem::Opened opened = files.Open(OwnFile(dir / "TGAMBLER.VTR"), OpenMode::kReadWrite);
  ASSERT_NE(opened.file, nullptr) << std::strerror(opened.error);
  EXPECT_EQ(opened.file->Close(), 0);
  FileSystem::Opened created = files.Open(OwnFile(dir / "NEW.VTR"), OpenMode::kAppend);
  ASSERT_NE(created.file, nullptr) << std::strerror(created.error);
  EXPECT_EQ(created.file->Close(), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "NEW.VTR"));
}

// A plain path, not wrapped in OwnFile, is followed through a link. The size of 3 shows that the
// file behind the link was opened.
TEST(PosixFileSystemTest, ARegularFileBehindALinkOpens) {
  TempDir dir;
  WriteFileBytes(dir / "REAL.VTR", {1, 2, 3});
  std::filesystem::create_symlink(dir / "REAL.VTR", dir / "GAMBLERS.VTR");
  PosixFileSystem files;
  FileSystem::Opened opened = files.Open(dir / "GAMBLERS.VTR", OpenMode::kReadWrite);
  ASSERT_NE(opened.file, nullptr) << std::strerror(opened.error);
  uint64_t size = 0;
  EXPECT_EQ(opened.file->Size(size), 0);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(opened.file->Close(), 0);
}

}  // namespace
}  // namespace vtr

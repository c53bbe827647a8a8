/*
 * Checks RecordFile, which reads and writes a file as a row of fixed-size records, against real
 * files in a temporary directory. The plain tests take their paths from the fixture and compare
 * record contents, positions and the raw bytes on disk. Failures are compared by code: ErrorCodeOf
 * turns a raised RunTimeError into a number, and a table of cases feeds one parameterized test
 * with actions that receive the running fixture. Near the end a file mode, a process limit and a
 * device are used to bring on errors that ordinary files do not give.
 */
#include "platform/record_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <vector>

#include "platform/errors.h"
#include "support/temp_dir.h"

namespace vtr {
namespace {

using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

// Records count from 0, so record n starts at byte 4n: record 1 of the three-record file is bytes
// 4 to 7.
constexpr size_t kRecordSize = 4;
using Record = std::array<uint8_t, kRecordSize>;

// The run-time error code an action raises, or 0 when it raises none.
int ErrorCodeOf(const std::function<void()>& action) {
  // Only RunTimeError is caught; another exception passes through and GoogleTest reports it as a
  // failure, instead of its being taken for 0.
  try {
    action();
  } catch (const RunTimeError& error) {
    return error.code();
  }
  return 0;
}

// The members are public because the actions in the failure table are lambdas outside the class
// and still use dir and ThreeRecords().
class RecordFileTest : public ::testing::Test {
 public:
  std::filesystem::path PathOf(const std::string& name) const { return dir / name; }
  // A file of three records: 1 1 1 1, 2 2 2 2, 3 3 3 3.
  std::filesystem::path ThreeRecords() {
    std::filesystem::path path = PathOf("THREE.VTR");
    WriteFileBytes(path, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3});
    return path;
  }

  // GoogleTest builds a new fixture object for each test, so no test sees the files of another
  // through this member.
  TempDir dir;
};

TEST_F(RecordFileTest, ReadsRecordsFromTheSeekPositionOn) {
  RecordFile file = RecordFile::Open(ThreeRecords(), kRecordSize);
  EXPECT_EQ(file.Size(), 3u);
  // Starts as zeros, so the bytes expected below can only have come from Read.
  Record record{};
  file.Seek(1);
  file.Read(record);
  EXPECT_EQ(record, (Record{2, 2, 2, 2}));
  // Each Read moves the position on by one record: 1 to 2 here, which is still below the size of
  // 3, then to 3, which is the end.
  EXPECT_EQ(file.Position(), 2u);
  EXPECT_FALSE(file.AtEnd());
  file.Read(record);
  EXPECT_EQ(record, (Record{3, 3, 3, 3}));
  EXPECT_TRUE(file.AtEnd());
}

TEST_F(RecordFileTest, WritesInPlaceAndAppendsAtTheEnd) {
  std::filesystem::path path = ThreeRecords();
  {
    RecordFile file = RecordFile::Open(path, kRecordSize);
    file.Seek(1);
    file.Write(Record{9, 8, 7, 6});
    // Seeking to Size() is allowed and means one past the last record; the write there makes the
    // file grow from 3 records to 4.
    file.Seek(file.Size());
    file.Write(Record{4, 4, 4, 4});
    EXPECT_EQ(file.Size(), 4u);
    Record back{};
    file.Seek(1);
    file.Read(back);
    EXPECT_EQ(back, (Record{9, 8, 7, 6}));
    // The bytes on disk are compared only after Close, so the check below does not depend on when
    // the writes reach the file.
    file.Close();
  }
  EXPECT_EQ(ReadFileBytes(path),
            (std::vector<uint8_t>{1, 1, 1, 1, 9, 8, 7, 6, 3, 3, 3, 3, 4, 4, 4, 4}));
}

TEST_F(RecordFileTest, SizeCountsWholeRecordsOnly) {
  std::filesystem::path path = PathOf("PART.VTR");
  // Six bytes hold one whole record of four; the two left over are not counted.
  WriteFileBytes(path, {1, 1, 1, 1, 2, 2});
  EXPECT_EQ(RecordFile::Open(path, kRecordSize).Size(), 1u);
}

TEST_F(RecordFileTest, CreateEmptiesAnExistingFile) {
  std::filesystem::path path = ThreeRecords();
  RecordFile file = RecordFile::Create(path, kRecordSize);
  EXPECT_EQ(file.Size(), 0u);
  EXPECT_TRUE(file.AtEnd());
  file.Write(Record{5, 5, 5, 5});
  EXPECT_EQ(file.Size(), 1u);
}

TEST_F(RecordFileTest, CreateMakesAFileThatOthersCanReadAndWrite) {
  std::filesystem::path path = PathOf("NEW.VTR");
  // The process's own umask would change the result, so a known one is set: 0666 without the bits
  // of 022 is 0644. It is put back before the ASSERT, which may leave the test early.
  mode_t previous = umask(022);
  RecordFile::Create(path, kRecordSize).Close();
  umask(previous);
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST_F(RecordFileTest, TruncateEmptiesTheFileAndRewinds) {
  std::filesystem::path path = ThreeRecords();
  RecordFile file = RecordFile::Open(path, kRecordSize);
  // Moves off record 0 first, as otherwise a position of 0 afterwards would say nothing about
  // rewinding.
  file.Seek(2);
  file.Truncate();
  EXPECT_EQ(file.Size(), 0u);
  EXPECT_EQ(file.Position(), 0u);
  // The file is still open here, so the truncation must have reached it without a Close.
  EXPECT_TRUE(ReadFileBytes(path).empty());
}

TEST_F(RecordFileTest, TwoOpeningsOfOneFileSeeEachOthersWrites) {
  std::filesystem::path path = ThreeRecords();
  RecordFile first = RecordFile::Open(path, kRecordSize);
  // Both are open before the write, and the first is neither closed nor flushed before the second
  // reads; records kept back in a buffer of one object would fail here.
  RecordFile second = RecordFile::Open(path, kRecordSize);
  first.Seek(0);
  first.Write(Record{7, 7, 7, 7});
  Record seen{};
  second.Read(seen);
  EXPECT_EQ(seen, (Record{7, 7, 7, 7}));
}

TEST_F(RecordFileTest, TryOpenTellsWhetherTheFileIsThere) {
  EXPECT_TRUE(RecordFile::TryOpen(ThreeRecords(), kRecordSize).has_value());
  EXPECT_FALSE(RecordFile::TryOpen(PathOf("MISSING.VTR"), kRecordSize).has_value());
  // A missing folder gives an empty result just as a missing file does, although Open raises
  // different codes for the two.
  EXPECT_FALSE(RecordFile::TryOpen(PathOf("NO/MISSING.VTR"), kRecordSize).has_value());
}

TEST_F(RecordFileTest, AMovedFileKeepsItsPlace) {
  RecordFile file = RecordFile::Open(ThreeRecords(), kRecordSize);
  file.Seek(2);
  RecordFile moved = std::move(file);
  Record record{};
  moved.Read(record);
  EXPECT_EQ(record, (Record{3, 3, 3, 3}));
  // Uses the moved-from object on purpose: it must act as a closed file and not touch the one that
  // now belongs to moved.
  EXPECT_EQ(ErrorCodeOf([&] { file.Seek(0); }), dos_error::kFileNotOpen);
}

struct FailureCase {
  const char* name;
  // Takes the fixture as an argument because the table is built when the tests are registered,
  // before there is a temporary directory to capture.
  std::function<void(RecordFileTest&)> action;
  int code;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from RecordFileTest.
class RecordFileFailureTest : public RecordFileTest,
                              public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RecordFileFailureTest, RaisesTheRunTimeError) {
  EXPECT_EQ(ErrorCodeOf([&] { GetParam().action(*this); }), GetParam().code);
}

// Opens the three-record file, closes it and then runs an operation on it.
std::function<void(RecordFileTest&)> AfterClose(std::function<void(RecordFile&)> operation) {
  // Captures the operation by value, since the returned function runs long after this call has
  // ended.
  return [operation](RecordFileTest& test) {
    std::filesystem::path path = test.dir / "CLOSED.VTR";
    WriteFileBytes(path, {1, 1, 1, 1});
    RecordFile file = RecordFile::Open(path, kRecordSize);
    // For close_twice this is the first Close and the operation is the second.
    file.Close();
    operation(file);
  };
}

std::vector<FailureCase> FailureCases() {
  return {
      {.name = "missing_file",
       .action = [](RecordFileTest& t) { RecordFile::Open(t.dir / "NONE.VTR", 4); },
       .code = dos_error::kFileNotFound},
      {.name = "missing_folder",
       .action = [](RecordFileTest& t) { RecordFile::Open(t.dir / "NO/NONE.VTR", 4); },
       .code = dos_error::kPathNotFound},
      {.name = "create_in_missing_folder",
       .action = [](RecordFileTest& t) { RecordFile::Create(t.dir / "NO/NEW.VTR", 4); },
       .code = dos_error::kPathNotFound},
      {.name = "folder_is_a_file",
       .action =
           [](RecordFileTest& t) {
             // A plain file used as a folder is a different system error (ENOTDIR) from a missing
             // folder (ENOENT); both must end as kPathNotFound.
             WriteFileBytes(t.dir / "FILE", {});
             RecordFile::Open(t.dir / "FILE/NONE.VTR", 4);
           },
       .code = dos_error::kPathNotFound},
      {.name = "open_a_folder",
       .action = [](RecordFileTest& t) { RecordFile::Open(t.dir.path(), 4); },
       .code = dos_error::kAccessDenied},
      {.name = "read_past_the_end",
       .action =
           [](RecordFileTest& t) {
             RecordFile file = RecordFile::Open(t.ThreeRecords(), kRecordSize);
             file.Seek(3);
             Record record{};
             file.Read(record);
           },
       .code = dos_error::kReadPastEnd},
      {.name = "read_a_short_last_record",
       .action =
           [](RecordFileTest& t) {
             // Record 1 starts at byte 4 and only two of its four bytes exist, so Read must raise
             // instead of handing out half a record.
             WriteFileBytes(t.dir / "SHORT.VTR", {1, 1, 1, 1, 2, 2});
             RecordFile file = RecordFile::Open(t.dir / "SHORT.VTR", kRecordSize);
             file.Seek(1);
             Record record{};
             file.Read(record);
           },
       .code = dos_error::kReadPastEnd},
      {.name = "seek_after_close",
       .action = AfterClose([](RecordFile& f) { f.Seek(0); }),
       .code = dos_error::kFileNotOpen},
      {.name = "read_after_close",
       .action = AfterClose([](RecordFile& f) {
         Record record{};
         f.Read(record);
       }),
       .code = dos_error::kFileNotOpen},
      {.name = "write_after_close",
       .action = AfterClose([](RecordFile& f) { f.Write(Record{}); }),
       .code = dos_error::kFileNotOpen},
      {.name = "size_after_close",
       .action = AfterClose([](RecordFile& f) { f.Size(); }),
       .code = dos_error::kFileNotOpen},
      {.name = "truncate_after_close",
       .action = AfterClose([](RecordFile& f) { f.Truncate(); }),
       .code = dos_error::kFileNotOpen},
      {.name = "close_twice",
       .action = AfterClose([](RecordFile& f) { f.Close(); }),
       .code = dos_error::kFileNotOpen},
  };
}

INSTANTIATE_TEST_SUITE_P(Failures, RecordFileFailureTest, ::testing::ValuesIn(FailureCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordFileTest, AccessDeniedWithoutWritePermission) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
  std::filesystem::path path = ThreeRecords();
  // Reading stays allowed, so the refusal shows that Open asks for write access at once and does
  // not leave the error to the first Write.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(ErrorCodeOf([&] { RecordFile::Open(path, kRecordSize); }), dos_error::kAccessDenied);
}

TEST_F(RecordFileTest, TooManyOpenFiles) {
  std::filesystem::path path = ThreeRecords();
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &previous), 0);
  rlimit lowered = previous;
  // Only the soft limit is lowered; with the hard limit untouched, an ordinary user may raise it
  // again.
  lowered.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  std::vector<int> used;
  // Takes descriptors until none is left. Those already open count too: with just 0, 1 and 2 in
  // use, 61 opens succeed and the next one fails. The size test bounds the loop.
  for (int fd; used.size() < 64 && (fd = open("/dev/null", O_RDONLY)) >= 0;) used.push_back(fd);
  // Keeps the code for later, so that the descriptors and the limit are given back before the
  // comparison.
  int code = ErrorCodeOf([&] { RecordFile::Open(path, kRecordSize); });
  for (int fd : used) close(fd);
  setrlimit(RLIMIT_NOFILE, &previous);
  EXPECT_EQ(code, dos_error::kTooManyOpenFiles);
}

TEST_F(RecordFileTest, AFailedWriteRaisesWriteError) {
  // /dev/full refuses every write as a full disk would.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  RecordFile file = RecordFile::Open("/dev/full", kRecordSize);
  EXPECT_EQ(ErrorCodeOf([&] { file.Write(Record{1, 2, 3, 4}); }), dos_error::kDiskWrite);
}

TEST_F(RecordFileTest, EachRaisingSiteHasItsOwnLocation) {
  auto location_of = [](const std::function<void()>& action) {
    try {
      action();
    } catch (const RunTimeError& error) {
      return std::pair{error.where().segment, error.where().offset};
    }
    // The lambda declares no return type, so both returns must have exactly the same type; plain
    // {0, 0} would not compile.
    return std::pair<uint16_t, uint16_t>{0, 0};
  };
  auto missing = [&] { RecordFile::Open(dir / "NONE.VTR", kRecordSize); };
  auto past_end = [&] {
    RecordFile file = RecordFile::Open(ThreeRecords(), kRecordSize);
    file.Seek(5);
    Record record{};
    file.Read(record);
  };
  EXPECT_EQ(location_of(missing), location_of(missing));
  EXPECT_NE(location_of(missing), location_of(past_end));
}

}  // namespace
}  // namespace vtr

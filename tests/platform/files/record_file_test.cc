/*
 * Exercises RecordFile and RecordLock, which address a file as fixed-length records, and checks
 * the bytes left behind as well as the run-time error code each failure raises. The fixtures share
 * one base that owns a fresh TestFolder and hands out its file system. Some suites run the same
 * body on disk and in memory, others need the real disk for permissions, descriptor limits and a
 * second process, and the fault suites arm the memory file system to fail at a chosen call. A test
 * usually seeds THREE.VTR, acts through RecordFile and then compares the raw bytes that the folder
 * reads back.
 */
#include "platform/files/record_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <functional>
#include <tuple>
#include <vector>

#include "platform/process/errors.h"
#include "support/test_folder.h"

namespace vtr {
namespace {

using testing::FileOperation;
using testing::MemoryFileSystem;
using testing::Storage;
using testing::TestFolder;

// Record n starts at byte 4 * n, and the byte offsets in the lock tests are worked out from this:
// record 1 is bytes 4 to 7, record 3 would start at byte 12.
constexpr size_t kRecordSize = 4;
using Record = std::array<uint8_t, kRecordSize>;
using Bytes = std::vector<uint8_t>;

// The run-time error code an action raises, or 0 when it raises none.
int ErrorCodeOf(const std::function<void()>& action) {
  try {
    // Exceptions of other types are not caught here, so they reach GoogleTest and fail the test
    // instead of passing for a code.
    action();
  } catch (const RunTimeError& error) {
    return error.code();
  }
  return 0;
}

// The result goes into test names, where GoogleTest accepts only letters, digits and underscores.
std::string StorageName(Storage storage) { return storage == Storage::kDisk ? "Disk" : "Memory"; }

// Record files in a fresh folder, on the disk or in memory: both must behave alike.
class RecordFileTest : public ::testing::Test {
 public:
  explicit RecordFileTest(Storage storage) : dir(storage), files(dir.files()) {}

  std::filesystem::path PathOf(const std::string& name) const { return dir / name; }
  // A file of three records: 1 1 1 1, 2 2 2 2, 3 3 3 3.
  std::filesystem::path ThreeRecords() {
    // The bytes go in without RecordFile, so the starting contents do not depend on the code under
    // test. Each record repeats its own number, which makes a read from a wrong offset show as
    // wrong or mixed digits.
    std::filesystem::path path = PathOf("THREE.VTR");
    dir.WriteBytes(path, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3});
    return path;
  }

  // Declared before files because members are initialised in declaration order and files is bound
  // to what dir.files() returns. Both are public so that the actions in the failure table can
  // reach them through a RecordFileTest reference.
  TestFolder dir;
  FileSystem& files;
};

class RecordFileOnEachStorage : public RecordFileTest,
                                public ::testing::WithParamInterface<Storage> {
 public:
  // GoogleTest sets the parameter before it constructs the fixture, so GetParam can already choose
  // the storage here.
  RecordFileOnEachStorage() : RecordFileTest(GetParam()) {}
};

// Each TEST_P of this fixture runs once per storage, under names such as
// Storages/RecordFileOnEachStorage.SizeCountsWholeRecordsOnly/Memory.
INSTANTIATE_TEST_SUITE_P(Storages, RecordFileOnEachStorage,
                         ::testing::Values(Storage::kDisk, Storage::kMemory),
                         [](const auto& info) { return StorageName(info.param); });

// What only the machine's own files can show: permissions, descriptors, devices.
class RecordFileOnDisk : public RecordFileTest {
 public:
  RecordFileOnDisk() : RecordFileTest(Storage::kDisk) {}
};

// Positions count records from zero. Seek(1) leads to byte 4, and each Read moves on by one
// record, from 1 to 2 to 3, where AtEnd turns true because the size is 3.
TEST_P(RecordFileOnEachStorage, ReadsRecordsFromTheSeekPositionOn) {
  RecordFile file = RecordFile::Open(files, ThreeRecords(), kRecordSize);
  EXPECT_EQ(file.Size(), 3u);
  Record record{};
  file.Seek(1);
  file.Read(record);
  EXPECT_EQ(record, (Record{2, 2, 2, 2}));
  EXPECT_EQ(file.Position(), 2u);
  EXPECT_FALSE(file.AtEnd());
  file.Read(record);
  EXPECT_EQ(record, (Record{3, 3, 3, 3}));
  EXPECT_TRUE(file.AtEnd());
}

TEST_P(RecordFileOnEachStorage, WritesInPlaceAndAppendsAtTheEnd) {
  std::filesystem::path path = ThreeRecords();
  {
    RecordFile file = RecordFile::Open(files, path, kRecordSize);
    file.Seek(1);
    file.Write(Record{9, 8, 7, 6});
    // Size() is 3 here, one past the last record, so the next write starts at byte 12 and makes
    // the file grow from 12 to 16 bytes. An append needs no call of its own.
    file.Seek(file.Size());
    file.Write(Record{4, 4, 4, 4});
    EXPECT_EQ(file.Size(), 4u);
    Record back{};
    file.Seek(1);
    file.Read(back);
    EXPECT_EQ(back, (Record{9, 8, 7, 6}));
    file.Close();
  }
  EXPECT_EQ(dir.ReadBytes(path),
            (std::vector<uint8_t>{1, 1, 1, 1, 9, 8, 7, 6, 3, 3, 3, 3, 4, 4, 4, 4}));
}

// Six bytes are one whole record and two bytes over, so 6 / 4 is rounded down to 1.
TEST_P(RecordFileOnEachStorage, SizeCountsWholeRecordsOnly) {
  std::filesystem::path path = PathOf("PART.VTR");
  dir.WriteBytes(path, {1, 1, 1, 1, 2, 2});
  EXPECT_EQ(RecordFile::Open(files, path, kRecordSize).Size(), 1u);
}

TEST_P(RecordFileOnEachStorage, CreateEmptiesAnExistingFile) {
  std::filesystem::path path = ThreeRecords();
  RecordFile file = RecordFile::Create(files, path, kRecordSize);
  // The twelve old bytes are gone as soon as Create returns, so position 0 is already the end and
  // the first write becomes record 0.
  EXPECT_EQ(file.Size(), 0u);
  EXPECT_TRUE(file.AtEnd());
  file.Write(Record{5, 5, 5, 5});
  EXPECT_EQ(file.Size(), 1u);
}

TEST_F(RecordFileOnDisk, CreateMakesAFileThatOthersCanReadAndWrite) {
  std::filesystem::path path = PathOf("NEW.VTR");
  // The mask belongs to the whole process, so the test sets a known one. With 022, a file asked
  // for with mode 0666 comes out as 0644.
  mode_t previous = umask(022);
  RecordFile::Create(files, path, kRecordSize).Close();
  // Put back before the first ASSERT, since a failing ASSERT leaves the test at once and later
  // tests would run with the wrong mask.
  umask(previous);
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  // The mask 0777 strips the file type bits, which st_mode holds next to the permissions.
  EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST_P(RecordFileOnEachStorage, TruncateEmptiesTheFileAndRewinds) {
  std::filesystem::path path = ThreeRecords();
  RecordFile file = RecordFile::Open(files, path, kRecordSize);
  file.Seek(2);
  file.Truncate();
  EXPECT_EQ(file.Size(), 0u);
  // The position must go back from 2 along with the size. Left at 2, the next write would begin at
  // byte 8 of an empty file.
  EXPECT_EQ(file.Position(), 0u);
  EXPECT_TRUE(dir.ReadBytes(path).empty());
}

TEST_P(RecordFileOnEachStorage, TwoOpeningsOfOneFileSeeEachOthersWrites) {
  std::filesystem::path path = ThreeRecords();
  RecordFile first = RecordFile::Open(files, path, kRecordSize);
  RecordFile second = RecordFile::Open(files, path, kRecordSize);
  first.Seek(0);
  first.Write(Record{7, 7, 7, 7});
  Record seen{};
  // The first opening has neither closed nor synced, so this read succeeds only if its write did
  // not stay in a buffer private to that object. A fresh opening starts at record 0, hence no
  // Seek.
  second.Read(seen);
  EXPECT_EQ(seen, (Record{7, 7, 7, 7}));
}

// A missing name and a missing folder both give an empty result here, whereas Open raises
// kFileNotFound for the one and kPathNotFound for the other.
TEST_P(RecordFileOnEachStorage, TryOpenTellsWhetherTheFileIsThere) {
  EXPECT_TRUE(RecordFile::TryOpen(files, ThreeRecords(), kRecordSize).has_value());
  EXPECT_FALSE(RecordFile::TryOpen(files, PathOf("MISSING.VTR"), kRecordSize).has_value());
  EXPECT_FALSE(RecordFile::TryOpen(files, PathOf("NO/MISSING.VTR"), kRecordSize).has_value());
}

TEST_P(RecordFileOnEachStorage, AMovedFileKeepsItsPlace) {
  RecordFile file = RecordFile::Open(files, ThreeRecords(), kRecordSize);
  file.Seek(2);
  // The position travels with the open file, so the read below gives record 2. The object moved
  // from then answers like a closed one.
  RecordFile moved = std::move(file);
  Record record{};
  moved.Read(record);
  EXPECT_EQ(record, (Record{3, 3, 3, 3}));
  EXPECT_EQ(ErrorCodeOf([&] { file.Seek(0); }), dos_error::kFileNotOpen);
}

// One row of the failure table. The action receives the fixture of the running test, so a single
// row serves both storages.
struct FailureCase {
  // Part of the test name, so it must be unique within the table.
  const char* name;
  std::function<void(RecordFileTest&)> action;
  int code;
};

// GoogleTest finds this overload through the namespace of the type. Without it a failing test
// would print the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class RecordFileFailureTest
    : public RecordFileTest,
      public ::testing::WithParamInterface<std::tuple<FailureCase, Storage>> {
 public:
  // Picking the tuple's element by type works because the two types differ; a second Storage in
  // the tuple would not compile.
  RecordFileFailureTest() : RecordFileTest(std::get<Storage>(GetParam())) {}
};

TEST_P(RecordFileFailureTest, RaisesTheRunTimeError) {
  const FailureCase& failure = std::get<FailureCase>(GetParam());
  EXPECT_EQ(ErrorCodeOf([&] { failure.action(*this); }), failure.code);
}

// Opens the three-record file, closes it and then runs an operation on it.
std::function<void(RecordFileTest&)> AfterClose(std::function<void(RecordFile&)> operation) {
  // The operation is captured by value because the returned action runs long after AfterClose has
  // returned.
  return [operation](RecordFileTest& test) {
    std::filesystem::path path = test.dir / "CLOSED.VTR";
    test.dir.WriteBytes(path, {1, 1, 1, 1});
    RecordFile file = RecordFile::Open(test.files, path, kRecordSize);
    // The object stays alive after Close, so the operation works on a valid RecordFile that merely
    // has no open file behind it.
    file.Close();
    operation(file);
  };
}

// Each action builds the files it needs, since each test starts in a fresh folder. The rows
// separate two kinds of absence: kFileNotFound when only the last name is missing, kPathNotFound
// when a folder on the way to it is.
std::vector<FailureCase> FailureCases() {
  return {
      {"missing_file", [](RecordFileTest& t) { RecordFile::Open(t.files, t.dir / "NONE.VTR", 4); },
       dos_error::kFileNotFound},
      {"missing_folder",
       [](RecordFileTest& t) { RecordFile::Open(t.files, t.dir / "NO/NONE.VTR", 4); },
       dos_error::kPathNotFound},
      {"create_in_missing_folder",
       [](RecordFileTest& t) { RecordFile::Create(t.files, t.dir / "NO/NEW.VTR", 4); },
       dos_error::kPathNotFound},
      {"folder_is_a_file",
       [](RecordFileTest& t) {
         // A plain file standing where a folder should be counts as a missing path, not as a
         // missing file.
         t.dir.WriteBytes(t.dir / "FILE", {});
         RecordFile::Open(t.files, t.dir / "FILE/NONE.VTR", 4);
       },
       dos_error::kPathNotFound},
      {"open_a_folder", [](RecordFileTest& t) { RecordFile::Open(t.files, t.dir.path(), 4); },
       dos_error::kAccessDenied},
      {"read_past_the_end",
       [](RecordFileTest& t) {
         RecordFile file = RecordFile::Open(t.files, t.ThreeRecords(), kRecordSize);
         // Position 3 is one past the last record and a valid place to seek to, as appends start
         // there. It is the read that fails.
         file.Seek(3);
         Record record{};
         file.Read(record);
       },
       dos_error::kReadPastEnd},
      {"read_a_short_last_record",
       [](RecordFileTest& t) {
         // Record 1 starts at byte 4 but has only two of its four bytes, so even a partly present
         // record counts as past the end.
         t.dir.WriteBytes(t.dir / "SHORT.VTR", {1, 1, 1, 1, 2, 2});
         RecordFile file = RecordFile::Open(t.files, t.dir / "SHORT.VTR", kRecordSize);
         file.Seek(1);
         Record record{};
         file.Read(record);
       },
       dos_error::kReadPastEnd},
      {"seek_after_close", AfterClose([](RecordFile& f) { f.Seek(0); }), dos_error::kFileNotOpen},
      {"read_after_close", AfterClose([](RecordFile& f) {
         Record record{};
         f.Read(record);
       }),
       dos_error::kFileNotOpen},
      {"write_after_close", AfterClose([](RecordFile& f) { f.Write(Record{}); }),
       dos_error::kFileNotOpen},
      {"size_after_close", AfterClose([](RecordFile& f) { f.Size(); }), dos_error::kFileNotOpen},
      {"truncate_after_close", AfterClose([](RecordFile& f) { f.Truncate(); }),
       dos_error::kFileNotOpen},
      {"close_twice", AfterClose([](RecordFile& f) { f.Close(); }), dos_error::kFileNotOpen},
  };
}

// Combine pairs each of the 13 rows with each of the two storages, which makes 26 tests.
INSTANTIATE_TEST_SUITE_P(Failures, RecordFileFailureTest,
                         ::testing::Combine(::testing::ValuesIn(FailureCases()),
                                            ::testing::Values(Storage::kDisk, Storage::kMemory)),
                         [](const auto& info) {
                           // Gives names such as missing_file_onDisk. The storage has to be in the
                           // name, or the two runs of a row would clash.
                           return std::string(std::get<FailureCase>(info.param).name) + "_on" +
                                  StorageName(std::get<Storage>(info.param));
                         });

TEST_F(RecordFileOnDisk, AccessDeniedWithoutWritePermission) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
  std::filesystem::path path = ThreeRecords();
  // RecordFile::Open must fail here although the file can still be read: it needs write permission
  // from the start, and does not put the error off to the first write.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(ErrorCodeOf([&] { RecordFile::Open(files, path, kRecordSize); }),
            dos_error::kAccessDenied);
}

TEST_F(RecordFileOnDisk, TooManyOpenFiles) {
#ifdef VTR_SANITIZERS
  // The sanitizers' own checks need descriptors (a pipe to probe memory): with none left they
  // report faults that are not there.
  GTEST_SKIP() << "the sanitizers need file descriptors of their own";
#endif
  // Made before the descriptors run out, because writing the file needs one itself.
  std::filesystem::path path = ThreeRecords();
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &previous), 0);
  rlimit lowered = previous;
  // Only the soft limit goes down. A process may raise that again up to its hard limit without
  // privileges, which the restoring call below relies on.
  lowered.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  std::vector<int> used;
  // Takes descriptors until open fails. Those already in use, such as the standard streams, count
  // towards the limit of 64, so the failure comes before 64 are collected; the size check merely
  // bounds the loop.
  for (int fd; used.size() < 64 && (fd = open("/dev/null", O_RDONLY)) >= 0;) used.push_back(fd);
  // The code is stored now and compared last, so that the descriptors and the limit are given back
  // before GoogleTest has anything to report.
  int code = ErrorCodeOf([&] { RecordFile::Open(files, path, kRecordSize); });
  for (int fd : used) close(fd);
  setrlimit(RLIMIT_NOFILE, &previous);
  EXPECT_EQ(code, dos_error::kTooManyOpenFiles);
}

// Whether another process could lock the bytes now (it would have to wait).
bool OtherProcessCanLock(const std::filesystem::path& path, off_t start, off_t length) {
  // Locks made with fcntl belong to a process: they never conflict with that process's own
  // requests, and a forked child does not inherit them. Only a second process can therefore see
  // whether a range is taken.
  pid_t child = fork();
  if (child == 0) {
    int fd = open(path.c_str(), O_RDWR);
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = start;
    range.l_len = length;
    // F_SETLK fails at once where F_SETLKW would wait, so a held lock becomes exit status 1 and
    // not a hang. A file that cannot be opened gives 1 as well. _exit skips the exit handlers and
    // stream flushing that the child copied from the test process.
    _exit(fd >= 0 && fcntl(fd, F_SETLK, &range) == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(RecordFileOnDisk, ARecordLockKeepsOtherProcessesOutOfThoseRecordsOnly) {
  std::filesystem::path path = ThreeRecords();
  RecordFile file = RecordFile::Open(files, path, kRecordSize);
  {
    // Arguments are the first record and the number of records, so this covers bytes 4 to 7.
    RecordLock lock(file, 1, 1);
    EXPECT_FALSE(OtherProcessCanLock(path, 4, 4));
    // Bytes 7 and 8 straddle the end of the lock. One shared byte is enough for a refusal.
    EXPECT_FALSE(OtherProcessCanLock(path, 7, 2));
    EXPECT_TRUE(OtherProcessCanLock(path, 0, 4));
    EXPECT_TRUE(OtherProcessCanLock(path, 8, 4));
  }
  EXPECT_TRUE(OtherProcessCanLock(path, 4, 4)) << "released";
  // A count of 0 locks from record 3, byte 12, with no upper end, so it also covers records that
  // do not exist yet. Record 2, bytes 8 to 11, stays free.
  RecordLock append(file, 3, 0);
  EXPECT_FALSE(OtherProcessCanLock(path, 12, 4));
  EXPECT_FALSE(OtherProcessCanLock(path, 4000, 4)) << "past the end, however far";
  EXPECT_TRUE(OtherProcessCanLock(path, 8, 4));
  file.Sync();
  // The lock object is still alive here, so its destructor later runs on a closed file and has to
  // manage without raising.
  file.Close();
  EXPECT_TRUE(OtherProcessCanLock(path, 12, 4)) << "closing released it";
}

TEST_P(RecordFileOnEachStorage, EachRaisingSiteHasItsOwnLocation) {
  // Gives the segment and offset carried by the error, or 0 and 0 when nothing is raised.
  auto location_of = [](const std::function<void()>& action) {
    try {
      action();
    } catch (const RunTimeError& error) {
      return std::pair{error.where().segment, error.where().offset};
    }
    // The lambda's return type is deduced, so both returns must agree. This one compiles only
    // while segment and offset are 16-bit values.
    return std::pair<uint16_t, uint16_t>{0, 0};
  };
  auto missing = [&] { RecordFile::Open(files, dir / "NONE.VTR", kRecordSize); };
  auto past_end = [&] {
    RecordFile file = RecordFile::Open(files, ThreeRecords(), kRecordSize);
    file.Seek(5);
    Record record{};
    file.Read(record);
  };
  // Raising twice from one place must give the same location, so it can be used to identify the
  // site.
  EXPECT_EQ(location_of(missing), location_of(missing));
  EXPECT_NE(location_of(missing), location_of(past_end));
}

// Faults of a disk, in memory, where they can be made to happen at will (and pass as root).
class RecordFileFaultTest : public RecordFileTest {
 public:
  // The reference leads to the memory behind this same folder, so a fault armed on disk strikes
  // files opened through files.
  RecordFileFaultTest() : RecordFileTest(Storage::kMemory), disk(dir.memory()) {}

  // Reads the file that ThreeRecords writes, so that must have run first. It works while a
  // RecordFile is still open on it.
  Bytes Contents() const { return dir.ReadBytes(PathOf("THREE.VTR")); }

  MemoryFileSystem& disk;
};

TEST_F(RecordFileFaultTest, ShortReadsAndWritesStillMoveWholeRecords) {
  auto path = ThreeRecords();
  // Each transfer now moves at most one byte, so a record of four takes four calls. Read and Write
  // must repeat until the record is complete.
  disk.LimitTransfers(path, 1);
  RecordFile file = RecordFile::Open(files, path, kRecordSize);
  file.Seek(1);
  file.Write(Record{9, 8, 7, 6});
  file.Seek(3);
  file.Write(Record{5, 4, 3, 2});
  Record back{};
  file.Seek(1);
  file.Read(back);
  EXPECT_EQ(back, (Record{9, 8, 7, 6}));
  file.Close();
  EXPECT_EQ(Contents(), (Bytes{1, 1, 1, 1, 9, 8, 7, 6, 3, 3, 3, 3, 5, 4, 3, 2}));
}

TEST_F(RecordFileFaultTest, AFullDiskHalfWayThroughAnAppendLeavesTheFileAsItWas) {
  auto path = ThreeRecords();
  RecordFile file = RecordFile::Open(files, path, kRecordSize);
  disk.SetFreeSpace(2);  // half a record
  file.Seek(3);
  EXPECT_EQ(ErrorCodeOf([&] { file.Write(Record{4, 4, 4, 4}); }), dos_error::kDiskWrite);
  // Two bytes fitted before the space ran out. They have to be cut off again, or the file would be
  // 14 bytes long and end in half a record.
  EXPECT_EQ(file.Size(), 3u);
  EXPECT_EQ(Contents(), (Bytes{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
  // Once there is room again the same record goes where it belongs.
  disk.SetFreeSpace(100);
  // No Seek comes before the retry, so the failed write must have left the position at 3. Had it
  // moved on to 4, the size below would come out as 5.
  file.Write(Record{4, 4, 4, 4});
  EXPECT_EQ(file.Size(), 4u);
}

TEST_F(RecordFileFaultTest, AFullDiskDoesNotStopAWriteInPlace) {
  auto path = ThreeRecords();
  // Overwriting needs no new space, so record 2 can still be replaced. The write after it stands
  // at position 3, would need four more bytes, and fails.
  disk.SetFreeSpace(0);
  RecordFile file = RecordFile::Open(files, path, kRecordSize);
  file.Seek(2);
  file.Write(Record{7, 7, 7, 7});
  EXPECT_EQ(Contents(), (Bytes{1, 1, 1, 1, 2, 2, 2, 2, 7, 7, 7, 7}));
  EXPECT_EQ(ErrorCodeOf([&] { file.Write(Record{8, 8, 8, 8}); }), dos_error::kDiskWrite);
  EXPECT_EQ(Contents().size(), 12u);
}

TEST_F(RecordFileFaultTest, AWriteInPlaceThatFailsHalfWayNeverShortensTheFile) {
  auto path = ThreeRecords();
  disk.LimitTransfers(path, 2);
  // One write passes and the next fails. With two bytes per transfer, bytes 4 and 5 become 9 and
  // bytes 6 and 7 keep their 2. Cutting the file back, as after a failed append, would destroy
  // record 2 here.
  disk.Fail(FileOperation::kWrite, path, EIO, /*after=*/1);
  RecordFile file = RecordFile::Open(files, path, kRecordSize);
  file.Seek(1);
  EXPECT_EQ(ErrorCodeOf([&] { file.Write(Record{9, 9, 9, 9}); }), dos_error::kDiskWrite);
  // The half that reached the disk stays; nothing after it is lost.
  EXPECT_EQ(Contents(), (Bytes{1, 1, 1, 1, 9, 9, 2, 2, 3, 3, 3, 3}));
}

// The record file given the bytes it held: a write in place that fails half-way puts them back, so
// that the file is as it was.
TEST_F(RecordFileFaultTest, AWriteInPlaceThatFailsHalfWayPutsTheOldBytesBack) {
  auto path = ThreeRecords();
  disk.LimitTransfers(path, 2);
  // With times set to 1 only the second write fails. The writes that put the old bytes back come
  // after it and must get through.
  disk.Fail(FileOperation::kWrite, path, ENOSPC, /*after=*/1, /*times=*/1);
  RecordFile file = RecordFile::Open(files, path, kRecordSize);
  file.Seek(1);
  EXPECT_EQ(ErrorCodeOf([&] {
              // The second argument is what the record holds now. Bytes 4 and 5 have already
              // become 9 when the error strikes, and this is the source they are restored from.
              file.Write(Record{9, 9, 9, 9}, Record{2, 2, 2, 2});
            }),
            dos_error::kDiskWrite);
  EXPECT_EQ(Contents(), (Bytes{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
}

TEST_F(RecordFileFaultTest, OnlySyncedBytesSurviveAPowerCut) {
  auto path = ThreeRecords();
  RecordFile file = RecordFile::Open(files, path, kRecordSize);
  file.Seek(0);
  file.Write(Record{7, 7, 7, 7});
  // The write is in the file but not yet in its durable bytes, so a power cut at this point would
  // bring back the old record 0.
  EXPECT_EQ(disk.DurableBytes(path), (Bytes{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
  file.Sync();
  EXPECT_EQ(disk.DurableBytes(path), (Bytes{7, 7, 7, 7, 2, 2, 2, 2, 3, 3, 3, 3}));
  disk.Fail(FileOperation::kSync, path, EIO);
  EXPECT_EQ(ErrorCodeOf([&] { file.Sync(); }), dos_error::kDiskWrite);
}

// Locks in memory as fcntl keeps them for one process: a write is inside or outside a lock, and
// closing the file releases them.
TEST_F(RecordFileFaultTest, WritesAreSeenInsideOrOutsideTheirLocks) {
  auto path = ThreeRecords();
  RecordFile file = RecordFile::Open(files, path, kRecordSize);
  {
    RecordLock lock(file, 1, 1);
    EXPECT_TRUE(disk.IsLocked(path, 4, 4));
    // Only bytes 4 to 7 of this range are locked. A range counts as locked when the whole of it is
    // covered.
    EXPECT_FALSE(disk.IsLocked(path, 0, 8));
    file.Seek(1);
    file.Write(Record{5, 5, 5, 5});
  }
  EXPECT_FALSE(disk.IsLocked(path, 4, 4));
  // The write to record 1 fell inside the lock, so nothing is counted. The same write repeated
  // without a lock raises the count to 1.
  EXPECT_EQ(disk.WritesOutsideLocks(path), 0);
  file.Seek(1);
  file.Write(Record{6, 6, 6, 6});
  EXPECT_EQ(disk.WritesOutsideLocks(path), 1);
  {
    RecordLock to_the_end(file, 3, 0);
    EXPECT_TRUE(disk.IsLocked(path, 12, 1'000'000));
    file.Seek(3);
    file.Write(Record{4, 4, 4, 4});
    // Closed while to_the_end is still in scope, so the release seen below comes from Close and
    // not from the lock's destructor.
    file.Close();
    EXPECT_FALSE(disk.IsLocked(path, 12, 4)) << "closing released the lock";
  }
  // Still 1: the append at byte 12 lay inside the open-ended lock.
  EXPECT_EQ(disk.WritesOutsideLocks(path), 1);
}

TEST_F(RecordFileFaultTest, TheFileIsAskedForItsSizeEachTime) {
  auto path = ThreeRecords();
  RecordFile file = RecordFile::Open(files, path, kRecordSize);
  EXPECT_EQ(file.Size(), 3u);
  // Another node appends a record and a half, then cuts the file to one record.
  dir.WriteBytes(path, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5});
  // The file now has 18 bytes: four whole records and two bytes over. Size drops the remainder,
  // ByteSize keeps it, and neither may rely on the value from before the change.
  EXPECT_EQ(file.Size(), 4u);
  EXPECT_EQ(file.ByteSize(), 18u);
  Record record{};
  file.Seek(3);
  EXPECT_FALSE(file.AtEnd());
  file.Read(record);
  EXPECT_EQ(record, (Record{4, 4, 4, 4}));
  // The cut to four bytes happens just before the next read is carried out, so a size looked up
  // earlier would be out of date. Record 1 starts at byte 4, where nothing is left.
  disk.BeforeNext(FileOperation::kRead, path, [](Bytes& bytes) { bytes.resize(kRecordSize); });
  file.Seek(1);
  EXPECT_EQ(ErrorCodeOf([&] { file.Read(record); }), dos_error::kReadPastEnd);
  EXPECT_EQ(file.Size(), 1u);
}

// One row of the fault table: the file operation that fails, the errno value it fails with, and
// the code the caller must see.
struct FaultCase {
  const char* name;
  FileOperation operation;
  int error;
  int code;  // the run-time error
};

void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

class RecordFileFaultTableTest : public RecordFileFaultTest,
                                 public ::testing::WithParamInterface<FaultCase> {
 public:
  // Opens the three records, reads record 0, writes it back, asks the size and closes.
  void UseTheFile() {
    // The name must be the one ThreeRecords uses, as the fault is armed for that path.
    RecordFile file = RecordFile::Open(files, PathOf("THREE.VTR"), kRecordSize);
    Record record{};
    file.Read(record);
    // The read moved the position to 1. Going back makes the write replace record 0 with its own
    // bytes, so a run without faults changes nothing.
    file.Seek(0);
    file.Write(record);
    file.Size();
    // Called outright because an error on closing has to be raised, and destructors are noexcept
    // by default.
    file.Close();
  }
};

TEST_P(RecordFileFaultTableTest, EachFailingCallRaisesItsRunTimeError) {
  auto path = ThreeRecords();
  // Armed after the file has been written, so the fault waits for UseTheFile.
  disk.Fail(GetParam().operation, path, GetParam().error);
  EXPECT_EQ(ErrorCodeOf([&] { UseTheFile(); }), GetParam().code);
  // This holds for the failing close too: the handle is given up even when closing reports an
  // error.
  EXPECT_EQ(disk.OpenFiles(), 0) << "the file is closed after the error";
}

// Several errno values fold into one run-time code. EACCES and EROFS both mean access denied, and
// the write and close errors all become kDiskWrite. A read error shares kReadPastEnd with a read
// beyond the last record.
INSTANTIATE_TEST_SUITE_P(Faults, RecordFileFaultTableTest,
                         ::testing::Values(FaultCase{.name = "OpenAccessDenied",
                                                     .operation = FileOperation::kOpen,
                                                     .error = EACCES,
                                                     .code = dos_error::kAccessDenied},
                                           FaultCase{.name = "OpenReadOnlyDisk",
                                                     .operation = FileOperation::kOpen,
                                                     .error = EROFS,
                                                     .code = dos_error::kAccessDenied},
                                           FaultCase{.name = "OpenTooManyFiles",
                                                     .operation = FileOperation::kOpen,
                                                     .error = EMFILE,
                                                     .code = dos_error::kTooManyOpenFiles},
                                           FaultCase{.name = "ReadError",
                                                     .operation = FileOperation::kRead,
                                                     .error = EIO,
                                                     .code = dos_error::kReadPastEnd},
                                           FaultCase{.name = "WriteError",
                                                     .operation = FileOperation::kWrite,
                                                     .error = EIO,
                                                     .code = dos_error::kDiskWrite},
                                           FaultCase{.name = "WriteOnAFullDisk",
                                                     .operation = FileOperation::kWrite,
                                                     .error = ENOSPC,
                                                     .code = dos_error::kDiskWrite},
                                           FaultCase{.name = "SizeError",
                                                     .operation = FileOperation::kSize,
                                                     .error = EBADF,
                                                     .code = dos_error::kBadHandle},
                                           // A late write error, as a network disk reports it only
                                           // when the file is closed.
                                           FaultCase{.name = "CloseWriteError",
                                                     .operation = FileOperation::kClose,
                                                     .error = EIO,
                                                     .code = dos_error::kDiskWrite},
                                           FaultCase{.name = "CloseOnAFullDisk",
                                                     .operation = FileOperation::kClose,
                                                     .error = ENOSPC,
                                                     .code = dos_error::kDiskWrite},
                                           FaultCase{.name = "CloseOverQuota",
                                                     .operation = FileOperation::kClose,
                                                     .error = EDQUOT,
                                                     .code = dos_error::kDiskWrite}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordFileFaultTest, AFailedTruncateIsAWriteError) {
  auto path = ThreeRecords();
  disk.Fail(FileOperation::kTruncate, path, EIO);
  RecordFile file = RecordFile::Open(files, path, kRecordSize);
  EXPECT_EQ(ErrorCodeOf([&] { file.Truncate(); }), dos_error::kDiskWrite);
  // The truncation did not happen, so all three records are still there.
  EXPECT_EQ(Contents().size(), 12u);
}

}  // namespace
}  // namespace vtr

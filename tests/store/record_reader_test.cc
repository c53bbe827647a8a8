#include "store/record_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <vector>

#include "platform/process/errors.h"
#include "support/counting_file_system.h"
#include "support/memory_file_system.h"
#include "support/test_folder.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

// Small records and blocks of ten of them keep the cases readable.
constexpr size_t kRecordSize = 10;
constexpr size_t kBlockBytes = 10 * kRecordSize;

// `count` records, record i filled with the byte i; `tail` bytes of a record begun after them.
std::vector<uint8_t> Records(size_t count, size_t tail = 0) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < count; ++i) bytes.insert(bytes.end(), kRecordSize, uint8_t(i));
  bytes.insert(bytes.end(), tail, 0xEE);
  return bytes;
}

class RecordReaderTest : public ::testing::Test {
 protected:
  RecordReaderTest() : dir(Storage::kMemory), counting(dir.files()) {}

  // Every record the reader hands out, as the byte each is filled with.
  std::vector<int> ReadAll(const std::vector<uint8_t>& bytes) {
    dir.WriteBytes(path, bytes);
    RecordFile file = RecordFile::Open(counting, path, kRecordSize);
    RecordReader reader(file, kRecordSize, kBlockBytes);
    std::vector<int> seen;
    for (auto record = reader.Next(); !record.empty(); record = reader.Next()) {
      EXPECT_EQ(record.size(), kRecordSize);
      EXPECT_EQ(std::vector<uint8_t>(record.begin(), record.end()),
                std::vector<uint8_t>(kRecordSize, record[0]))
          << "a record is handed out whole";
      seen.push_back(record[0]);
    }
    return seen;
  }

  static std::vector<int> Upto(int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(i);
    return values;
  }

  TestFolder dir;
  CountingFileSystem counting;
  std::filesystem::path path = dir / "LIST.DAT";
};

struct ListCase {
  const char* name;
  size_t records;
  size_t tail;  // bytes of a partly written record after them
  int reads;    // a read per block, and the read that finds the end when no block came up short
};

void PrintTo(const ListCase& list, std::ostream* out) { *out << list.name; }

class RecordReaderListTest : public RecordReaderTest,
                             public ::testing::WithParamInterface<ListCase> {};

TEST_P(RecordReaderListTest, HandsOutTheWholeRecordsInOrderOneReadPerBlock) {
  const ListCase& list = GetParam();
  EXPECT_EQ(ReadAll(Records(list.records, list.tail)), Upto(int(list.records)));
  // The memory disk hands out what is asked in one go, so each block is one call unless it comes
  // up short: then a second call finds the end.
  EXPECT_EQ(counting.reads, list.reads);
  EXPECT_EQ(counting.size_lookups, 0) << "the file's length is never asked";
}

INSTANTIATE_TEST_SUITE_P(Lists, RecordReaderListTest,
                         ::testing::Values(ListCase{"Empty", 0, 0, 1},
                                           ListCase{"LessThanABlock", 3, 0, 2},
                                           ListCase{"ExactlyOneBlock", 10, 0, 2},
                                           ListCase{"TwoBlocksAndALittle", 23, 0, 4},
                                           ListCase{"APartlyWrittenLastRecord", 12, 4, 3},
                                           ListCase{"OnlyAPartlyWrittenRecord", 0, 9, 2}));

// Whether more follows is known without handing anything out, and asking twice reads nothing more.
TEST_F(RecordReaderTest, HasNextLooksAheadWithoutTakingARecord) {
  dir.WriteBytes(path, Records(10));
  RecordFile file = RecordFile::Open(counting, path, kRecordSize);
  RecordReader reader(file, kRecordSize, kBlockBytes);
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(reader.HasNext());
    ASSERT_EQ(reader.Next()[0], i);
  }
  const int reads_before = counting.reads;
  EXPECT_FALSE(reader.HasNext());
  EXPECT_FALSE(reader.HasNext());
  EXPECT_TRUE(reader.Next().empty());
  EXPECT_EQ(counting.reads, reads_before + 1) << "only the read that finds the end";
}

// Another node appends while the list is read: a record that arrives before its block is read is
// shown.
TEST_F(RecordReaderTest, RecordsAppendedBeforeTheirBlockIsReadAreSeen) {
  dir.WriteBytes(path, Records(10));
  RecordFile file = RecordFile::Open(counting, path, kRecordSize);
  RecordReader reader(file, kRecordSize, kBlockBytes);
  for (int i = 0; i < 10; ++i) reader.Next();
  dir.WriteBytes(path, Records(12));
  EXPECT_EQ(reader.Next()[0], 10);
  EXPECT_EQ(reader.Next()[0], 11);
  EXPECT_TRUE(reader.Next().empty());
}

TEST_F(RecordReaderTest, AFailingReadStopsWithReadPastEnd) {
  dir.WriteBytes(path, Records(25));
  dir.memory().Fail(FileOperation::kRead, path, EIO, /*after=*/1);
  RecordFile file = RecordFile::Open(counting, path, kRecordSize);
  RecordReader reader(file, kRecordSize, kBlockBytes);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(reader.Next()[0], i) << "the first block was read";
  EXPECT_EQ(RunTimeErrorOf([&] { reader.Next(); }), dos_error::kReadPastEnd);
}

// A record larger than a block is still read whole, one to a block.
TEST_F(RecordReaderTest, ARecordLargerThanTheBlockIsReadOneAtATime) {
  dir.WriteBytes(path, Records(3));
  RecordFile file = RecordFile::Open(counting, path, kRecordSize);
  RecordReader reader(file, kRecordSize, kRecordSize / 2);
  std::vector<int> seen;
  for (auto record = reader.Next(); !record.empty(); record = reader.Next()) {
    seen.push_back(record[0]);
  }
  EXPECT_EQ(seen, Upto(3));
}

}  // namespace
}  // namespace vtr::testing

#include "store/record_search.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "platform/process/errors.h"
#include "support/counting_file_system.h"
#include "support/test_folder.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

constexpr size_t kGamblersPerBlock = kSearchBlockBytes / GamblerRecord::kSize;

GamblerRecord Gambler(const std::string& name, int32_t account) {
  GamblerRecord gambler;
  gambler.Name = name;
  gambler.Account = {uint16_t(account), uint16_t(account + 1), uint16_t(account + 2)};
  return gambler;
}

// `count` gamblers named G0, G1, ... with the account of G<i> starting at i.
std::vector<uint8_t> GamblerFile(size_t count) {
  std::vector<uint8_t> bytes;
  bytes.reserve(count * GamblerRecord::kSize);
  for (size_t i = 0; i < count; ++i) {
    auto record = Encode(Gambler("G" + std::to_string(i), int32_t(i)));
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

class RecordSearchTest : public ::testing::Test {
 protected:
  RecordSearchTest() : dir(Storage::kMemory), counting(dir.files()) {}

  NameSearch<GamblerRecord> Search(const std::vector<uint8_t>& bytes, const std::string& name) {
    dir.WriteBytes(path, bytes);
    RecordFile file = RecordFile::Open(counting, path, GamblerRecord::kSize);
    return FindGamblerNamed(file, name);
  }

  int ErrorOfSearch(const std::vector<uint8_t>& bytes, const std::string& name) {
    return RunTimeErrorOf([&] { Search(bytes, name); });
  }

  TestFolder dir;
  CountingFileSystem counting;
  std::filesystem::path path = dir / "GAMBLERS.VTR";
};

struct PlaceCase {
  const char* name;
  size_t records;
  std::string sought;
  bool found;
  uint32_t index;  // of the record found, or the number of records
  int reads;       // every block of whole records, and the read that finds the end
};

void PrintTo(const PlaceCase& place, std::ostream* out) { *out << place.name; }

class RecordSearchPlaceTest : public RecordSearchTest,
                              public ::testing::WithParamInterface<PlaceCase> {};

// Wherever the record lies, the search reads the file in blocks of whole records, decodes the one
// it finds and never asks for the file's length.
TEST_P(RecordSearchPlaceTest, ReadsBlocksOfWholeRecordsUpToTheOneSought) {
  const PlaceCase& place = GetParam();
  NameSearch<GamblerRecord> search = Search(GamblerFile(place.records), place.sought);
  EXPECT_EQ(search.record.has_value(), place.found);
  EXPECT_EQ(search.index, place.index);
  if (search.record) {
    EXPECT_EQ(search.record->Name, place.sought);
    EXPECT_EQ(search.record->Account[2], int32_t(place.index) + 2);
  }
  EXPECT_EQ(counting.reads, place.reads);
  EXPECT_EQ(counting.size_lookups, 0);
}

const size_t kBlock = kGamblersPerBlock;

INSTANTIATE_TEST_SUITE_P(
    Places, RecordSearchPlaceTest,
    ::testing::Values(PlaceCase{"TheFirstRecord", 3, "G0", true, 0, 2},
                      PlaceCase{"TheLastOfTheFirstBlock", kBlock + 5,
                                "G" + std::to_string(kBlock - 1), true, uint32_t(kBlock - 1), 1},
                      PlaceCase{"TheFirstOfTheSecondBlock", kBlock + 5,
                                "G" + std::to_string(kBlock), true, uint32_t(kBlock), 3},
                      PlaceCase{"TheLastOfAFileOfTwoWholeBlocks", 2 * kBlock,
                                "G" + std::to_string(2 * kBlock - 1), true,
                                uint32_t(2 * kBlock - 1), 2},
                      PlaceCase{"NoneInAFileOfTwoWholeBlocks", 2 * kBlock, "NOBODY", false,
                                uint32_t(2 * kBlock), 3},
                      PlaceCase{"NoneInAFileEndingInsideABlock", kBlock + 5, "NOBODY", false,
                                uint32_t(kBlock + 5), 3},
                      PlaceCase{"NoneInAnEmptyFile", 0, "NOBODY", false, 0, 1},
                      // The name is compared exactly: no case folding, no blanks taken off.
                      PlaceCase{"OtherCase", 3, "g1", false, 3, 2},
                      PlaceCase{"TrailingBlank", 3, "G1 ", false, 3, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// What decoding the record says, the search says: a length byte above the name's capacity reads
// as the capacity.
TEST_F(RecordSearchTest, ComparesTheNameAsDecodingReadsIt) {
  std::vector<uint8_t> bytes = GamblerFile(2);
  auto overlong = Encode(Gambler(std::string(36, 'Z'), 7));
  overlong[0] = 200;
  bytes.insert(bytes.end(), overlong.begin(), overlong.end());
  NameSearch<GamblerRecord> search = Search(bytes, std::string(36, 'Z'));
  ASSERT_TRUE(search.record.has_value());
  EXPECT_EQ(search.index, 2u);
  EXPECT_EQ(search.record->Name, DecodeGamblerRecord(overlong).Name);
  EXPECT_EQ(search.record->Account[0], 7);
}

// A partial record or a failing read stops the search with the read's run-time error, but only
// once the whole records before it have been looked at, as reading record by record does.
TEST_F(RecordSearchTest, APartialLastRecordIsAReadPastTheEndUnlessTheRecordIsFoundBeforeIt) {
  std::vector<uint8_t> bytes = GamblerFile(kBlock + 3);
  bytes.resize(bytes.size() + GamblerRecord::kSize / 2, 0x20);
  EXPECT_EQ(ErrorOfSearch(bytes, "NOBODY"), dos_error::kReadPastEnd);
  EXPECT_EQ(Search(bytes, "G" + std::to_string(kBlock + 2)).index, uint32_t(kBlock + 2));

  std::vector<uint8_t> part_only(GamblerRecord::kSize - 1, 0x20);
  EXPECT_EQ(ErrorOfSearch(part_only, "NOBODY"), dos_error::kReadPastEnd);
}

TEST_F(RecordSearchTest, AFailingReadIsAReadPastTheEndUnlessTheRecordIsFoundBeforeIt) {
  std::vector<uint8_t> bytes = GamblerFile(2 * kBlock);
  dir.memory().Fail(FileOperation::kRead, path, EIO, /*after=*/1);  // the second block fails
  EXPECT_EQ(Search(bytes, "G5").index, 5u);
  EXPECT_EQ(ErrorOfSearch(bytes, "G" + std::to_string(kBlock)), dos_error::kReadPastEnd);
}

// The records a slow disk hands over a few bytes at a time are put together whole.
TEST_F(RecordSearchTest, ShortReadsStillGiveWholeRecords) {
  dir.memory().LimitTransfers(path, 7);
  NameSearch<GamblerRecord> search = Search(GamblerFile(40), "G33");
  ASSERT_TRUE(search.record.has_value());
  EXPECT_EQ(search.index, 33u);
  EXPECT_EQ(search.record->Account[1], 34);
}

// The user file is searched the same way, on the name at its own place in the BBS's record.
TEST_F(RecordSearchTest, FindsABbsUserByName) {
  std::vector<uint8_t> bytes;
  for (const char* name : {"SYSOP", "MARY LOU", "JOHN SMITH-JONES"}) {
    auto record = Encode(TestUser(name, 30, 5, 0, 10));
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  dir.WriteBytes(dir / "USERS.DAT", bytes);
  RecordFile users = RecordFile::Open(counting, dir / "USERS.DAT", BbsUserRecord::kSize);
  NameSearch<BbsUserRecord> search = FindBbsUserNamed(users, "MARY LOU");
  ASSERT_TRUE(search.record.has_value());
  EXPECT_EQ(search.index, 1u);
  EXPECT_EQ(search.record->TimeLeft, 30);
  EXPECT_EQ(search.record->raw[BbsUserRecord::kSize - 1], bytes[2 * BbsUserRecord::kSize - 1]);
  EXPECT_FALSE(FindBbsUserNamed(users, "Mary Lou").record.has_value());
}

}  // namespace
}  // namespace vtr::testing

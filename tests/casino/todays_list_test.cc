/*
 * Checks that AppendTodayRecord puts visit.today at the end of TGAMBLER.VTR with the time out
 * filled in and earlier bytes untouched. The tests seed the list, set fields of visit.today,
 * append, then read the file back as bytes or decoded records. An empty list is accepted, but a
 * missing one ends in a run-time error.
 */
#include "casino/todays_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/records.h"
#include "platform/process/errors.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

class TodaysListTest : public VisitFixture {};

TEST_F(TodaysListTest, AppendsTheGamblersRecordWithTheTimeOut) {
  // Exactly one record long, so the appended record starts on a record boundary and reads back as
  // index 1.
  const std::vector<uint8_t> earlier(TodayRecord::kSize, 0xAA);
  WriteFileBytes(dir / "TGAMBLER.VTR", earlier);
  visit.today.Name = "JOHN SMITH-JONES";
  visit.today.InHour = 9;
  visit.today.InMinute = 5;
  clock.Set(1994, 3, 14, 10, 30, 12);

  AppendTodayRecord(visit);

  // The append stamps visit.today itself, so the Encode below already carries 10:30 and can be
  // compared with the file.
  EXPECT_EQ(visit.today.OutHour, 10);
  EXPECT_EQ(visit.today.OutMinute, 30);
  const std::vector<uint8_t> bytes = FileBytes("TGAMBLER.VTR");
  ASSERT_EQ(bytes.size(), 2 * TodayRecord::kSize);
  EXPECT_TRUE(std::equal(earlier.begin(), earlier.end(), bytes.begin()));
  const auto appended = Encode(visit.today);
  EXPECT_TRUE(std::equal(appended.begin(), appended.end(), bytes.begin() + TodayRecord::kSize));
  const TodayRecord read = ReadToday()[1];
  EXPECT_EQ(read.Name, "JOHN SMITH-JONES");
  EXPECT_EQ(read.InHour, 9);
  EXPECT_EQ(read.InMinute, 5);
  EXPECT_EQ(read.OutHour, 10);
  EXPECT_EQ(read.OutMinute, 30);
}

TEST_F(TodaysListTest, EmptyListGetsItsFirstLine) {
  WriteFileBytes(dir / "TGAMBLER.VTR", {});
  visit.today.Name = "MARY LOU";
  AppendTodayRecord(visit);
  ASSERT_EQ(ReadToday().size(), 1u);
  EXPECT_EQ(ReadToday()[0].Name, "MARY LOU");
}

// Another node adds its line between this node's look at the list and its write: both stay, and
// this node's line reaches the disk.
class TodaysListOnASharedDisk : public VisitFixture {
 protected:
  // In-memory storage provides the lock hook, the write count and the durable bytes used below.
  TodaysListOnASharedDisk() : VisitFixture(Storage::kMemory) {}
};

TEST_F(TodaysListOnASharedDisk, TheLineGoesAtTheTrueEndUnderTheLock) {
  MemoryFileSystem& disk = dir.memory();
  const auto list = dir / "TGAMBLER.VTR";
  dir.WriteBytes(list, {});
  // SYSOP's record arrives just before the lock; an end measured earlier would be 0, and writing
  // there would overwrite it.
  disk.BeforeNext(FileOperation::kLock, list, [](std::vector<uint8_t>& bytes) {
    TodayRecord other;
    other.Name = "SYSOP";
    auto encoded = Encode(other);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  });
  visit.today.Name = "MARY LOU";
  AppendTodayRecord(visit);
  EXPECT_TRUE(visit.listed_today);
  auto lines = ReadToday();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Name, "SYSOP");
  EXPECT_EQ(lines[1].Name, "MARY LOU");
  EXPECT_EQ(disk.WritesOutsideLocks(list), 0);
  // Holds only once the appended line has been synced, not merely written.
  EXPECT_EQ(disk.DurableBytes(list), dir.ReadBytes(list));
}

TEST_F(TodaysListTest, MissingListStopsWithFileNotFound) {
  EXPECT_EQ(RunTimeErrorOf([&] { AppendTodayRecord(visit); }), dos_error::kFileNotFound);
}

}  // namespace
}  // namespace vtr::testing

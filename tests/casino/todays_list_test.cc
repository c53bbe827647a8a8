#include "casino/todays_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/records.h"
#include "platform/errors.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

class TodaysListTest : public VisitFixture {};

TEST_F(TodaysListTest, AppendsTheGamblersRecordWithTheTimeOut) {
  const std::vector<uint8_t> earlier(TodayRecord::kSize, 0xAA);
  WriteFileBytes(dir / "TGAMBLER.VTR", earlier);
  visit.today.Name = "JOHN SMITH-JONES";
  visit.today.InHour = 9;
  visit.today.InMinute = 5;
  clock.Set(1994, 3, 14, 10, 30, 12);

  AppendTodayRecord(visit);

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

TEST_F(TodaysListTest, MissingListStopsWithFileNotFound) {
  EXPECT_EQ(RunTimeErrorOf([&] { AppendTodayRecord(visit); }), dos_error::kFileNotFound);
}

}  // namespace
}  // namespace vtr::testing

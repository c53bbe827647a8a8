#include "platform/time/local_time_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vtr {
namespace {

// A conversion that records the seconds it was asked for and gives each second's count as the
// time of day, so that a stale answer shows.
class CountingConversion {
 public:
  LocalTimeCache::Convert AsConvert() {
    return [this](time_t seconds) {
      asked.push_back(seconds);
      DateTime local;
      local.second = static_cast<int>(seconds % 60);
      local.minute = static_cast<int>(seconds / 60 % 60);
      local.hundredths = 99;  // the cache must put its own hundredths in
      return local;
    };
  }
  std::vector<time_t> asked;
};

TEST(LocalTimeCacheTest, ConvertsEachSecondOnceAndTakesTheHundredthsAfresh) {
  CountingConversion conversion;
  LocalTimeCache cache(conversion.AsConvert());
  const DateTime first = cache.At(125, 10);
  const DateTime later = cache.At(125, 87);
  EXPECT_EQ(conversion.asked, std::vector<time_t>{125});
  EXPECT_EQ(first.minute, 2);
  EXPECT_EQ(first.second, 5);
  EXPECT_EQ(first.hundredths, 10);
  EXPECT_EQ(later.second, 5);
  EXPECT_EQ(later.hundredths, 87);
}

// The clock may be set back (or forward by more than a second): every new second is converted,
// whichever way it moved.
TEST(LocalTimeCacheTest, ANewSecondInEitherDirectionIsConvertedAgain) {
  CountingConversion conversion;
  LocalTimeCache cache(conversion.AsConvert());
  cache.At(100, 0);
  EXPECT_EQ(cache.At(101, 0).second, 41);
  EXPECT_EQ(cache.At(40, 0).second, 40);
  EXPECT_EQ(cache.At(40, 50).second, 40);
  EXPECT_EQ(conversion.asked, (std::vector<time_t>{100, 101, 40}));
}

// The epoch itself is a second like any other: the first look converts even at 0.
TEST(LocalTimeCacheTest, TheFirstLookConvertsWhateverTheSecond) {
  CountingConversion conversion;
  LocalTimeCache cache(conversion.AsConvert());
  cache.At(0, 0);
  EXPECT_EQ(conversion.asked, std::vector<time_t>{0});
}

TEST(LocalDateTimeTest, GivesTheCalendarFieldsOfTheLocalTimeZone) {
  const char* saved = getenv("TZ");
  const std::string previous = saved ? saved : "";
  setenv("TZ", "UTC0", 1);
  tzset();
  // 1994-03-14 21:05:33 UTC, a Monday.
  const DateTime local = LocalDateTime(763679133);
  if (saved) {
    setenv("TZ", previous.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  EXPECT_EQ(local.year, 1994);
  EXPECT_EQ(local.month, 3);
  EXPECT_EQ(local.day, 14);
  EXPECT_EQ(local.day_of_week, 1);
  EXPECT_EQ(local.hour, 21);
  EXPECT_EQ(local.minute, 5);
  EXPECT_EQ(local.second, 33);
}

}  // namespace
}  // namespace vtr

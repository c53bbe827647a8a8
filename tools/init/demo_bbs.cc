/*
 * Builds a handful of sample callers and a matching configuration in memory, leaving it to the
 * caller to encode and store them.
 */
#include "init/demo_bbs.h"

#include <string>

namespace vtr {

namespace {

BbsUserRecord DemoUser(std::string name, std::string birthday, int16_t time_left,
                       int16_t file_points, uint16_t downloaded_kb, uint8_t security_level) {
  BbsUserRecord user;
  user.Name = std::move(name);
  user.Birthday = std::move(birthday);
  user.TimeLeft = time_left;
  user.FilePoints = file_points;
  user.DownloadedKbToday = downloaded_kb;
  user.SecurityLevel = security_level;
  return user;
}

// Tests run from high to low because the first threshold reached wins: level 30 misses 50, reaches
// 20 and gets 1000, while 19 falls through to 500.
int16_t DailyKbLimitFor(int security_level) {
  if (security_level >= 255) return 30000;
  if (security_level >= 100) return 5000;
  if (security_level >= 50) return 2000;
  if (security_level >= 20) return 1000;
  return 500;
}

}  // namespace

std::vector<BbsUserRecord> DemoUsers() {
  return {
      DemoUser("SYSOP", "01-15-60", 240, 1000, 0, 255),
      DemoUser("JOHN SMITH-JONES", "07-04-65", 90, 250, 300, 50),
      DemoUser("MARY LOU", "12-24-70", 60, 120, 0, 30),
      DemoUser("PETER VAN DYKE", "03-14-80", 45, 40, 900, 20),
      // Downloaded more than the level allows today: a credit below zero.
      DemoUser("ANNA BELL", "10-31-75", 20, 0, 650, 10),
  };
}

BbsConfigRecord DemoConfig() {
  BbsConfigRecord config;
  // Security levels reach DemoUser as uint8_t, so entries 0 to 255 give each possible level a
  // limit.
  for (int level = 0; level < 256; ++level) config.DailyKbLimit[level] = DailyKbLimitFor(level);
  return config;
}

}  // namespace vtr

/*
 * Builds the configuration of a door folder that keeps its own users: a table turns each security
 * level from 0 to 255 into a daily download limit, then the door's own settings are written into
 * the same record.
 */
#include "init/own_users_setup.h"

#include "common/own_users.h"

namespace vtr {

namespace {

struct Allowance {
  int lowest_level;
  int16_t kilobytes;
};

// From the highest level down: the first whose lowest level the caller's reaches.
constexpr Allowance kAllowances[] = {
    {255, 30000}, {200, 20000}, {100, 10000}, {50, 5000}, {20, 2000}, {10, 1000}, {0, 500},
};

}  // namespace

// The first entry reached wins, so the table must stay sorted downwards: level 60 passes over 255,
// 200 and 100 and gets 5000.
int16_t OwnUsersDailyKbLimit(int security_level) {
  for (const Allowance& allowance : kAllowances) {
    if (security_level >= allowance.lowest_level) return allowance.kilobytes;
  }
  // Reached only by a level below 0, which gets the lowest allowance.
  return kAllowances[std::size(kAllowances) - 1].kilobytes;
}

BbsConfigRecord OwnUsersConfiguration(BoardPackage package) {
  BbsConfigRecord config;
  for (int level = 0; level < 256; ++level)
    config.DailyKbLimit[level] = OwnUsersDailyKbLimit(level);
  OwnUsersConfig own{.user_file = kOwnUserFileName, .NewUserFilePoints = kNewUserFilePoints};
  if (package != BoardPackage::kUnknown) {
    own.package = package;
    own.allowances = DefaultDailyAllowances();
  }
  WriteOwnUsersConfig(config, own);
  return config;
}

}  // namespace vtr

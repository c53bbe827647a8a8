#pragma once

#include <cstdint>

#include "common/bbs_records.h"
#include "common/board_package.h"

namespace vtr {

// The file points a caller starts with in the door's own user file.
inline constexpr int16_t kNewUserFilePoints = 100;

// The daily download allowance of a security level on a board of the door's own users, in
// kilobytes: boards run new callers at the low levels and their SysOps at the top.
int16_t OwnUsersDailyKbLimit(int security_level);

// The door's own configuration: the allowance of every security level, its mark, the user file
// it goes with and the new caller's file points. A folder made for a named package also keeps that
// package and the casino's default daily allowances of minutes and file points.
BbsConfigRecord OwnUsersConfiguration(BoardPackage package = BoardPackage::kUnknown);

}  // namespace vtr

#pragma once

#include <vector>

#include "common/bbs_records.h"

namespace vtr {

// A small stand-in for a BBS installation, for trying the door without a board: a user file of a
// few callers and a configuration whose daily download limit grows with the security level.
std::vector<BbsUserRecord> DemoUsers();
BbsConfigRecord DemoConfig();

}  // namespace vtr

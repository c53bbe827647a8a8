#pragma once

#include <cstdint>

#include "common/records.h"

namespace vtr {

inline constexpr const char* kShippedUserPath = "USERS.DAT";
inline constexpr const char* kShippedConfigPath = "RENEGADE.DAT";

// The SETUP.VTR that comes with the system: starting limits and rates for a small board, the
// roulette colours, the menu tables and the BBS file names, with today's list dated `weekday`
// (0 = Sunday ... 6 = Saturday).
SetupRecord ShippedSetup(uint8_t weekday);

}  // namespace vtr

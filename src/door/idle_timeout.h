#pragma once

#include <optional>
#include <string_view>

#include "door/door.h"

namespace vtr {

// The idle time-out: a caller who presses no key for the limit is warned on the message line a
// minute before, and when the limit passes the visit ends as a hang-up does. The count lives in
// the key waits and moves on their once-a-second wake-ups; it costs no wake-up of its own.

inline constexpr int kDefaultIdleMinutes = 5;
inline constexpr int kMaxIdleMinutes = 24 * 60;
inline constexpr std::string_view kIdleWarning =
    "Still there? Press a key within a minute to stay.";

// VANTORRA_IDLE_MINUTES: whole minutes 0 (no time-out) to kMaxIdleMinutes, blanks around them
// allowed; nothing for any other text.
std::optional<int> ParseIdleMinutes(std::string_view text);

// A key wait begins: the count goes on from this moment.
void StartIdleWait(Door& door);
// A key wait woke without a key: adds the seconds since the last wake-up, shows the warning a
// minute before the limit and raises CallerHungUp (the idle cause) when the limit is reached.
void CountIdleTime(Door& door);
// A key came: the count starts again and the message line shows again what the warning covered.
void ResetIdleCount(Door& door);

}  // namespace vtr

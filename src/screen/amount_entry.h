#pragma once

#include <cstdint>
#include <optional>

#include "door/door.h"

namespace vtr {

// What a 0 typed as the first digit does: the games take it as the whole entry, the bank as a
// digit.
enum class LeadingZero { kEndsEntry, kIsADigit };

// Digits typed at a place in the given colour, up to `max_digits` of them, until Enter; Backspace
// takes back the last one, every other key is ignored. Enter on nothing gives no amount.
std::optional<uint32_t> ReadAmount(Door& door, Position at, Colour colour, int max_digits,
                                   LeadingZero leading_zero = LeadingZero::kEndsEntry);

}  // namespace vtr

#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vtr {

// A computed value kept inside the range of the field that stores it: a value past either end
// stops there instead of wrapping around.
template <typename Field>
constexpr Field ClampTo(int64_t value) {
  return static_cast<Field>(std::clamp<int64_t>(value, std::numeric_limits<Field>::min(),
                                                std::numeric_limits<Field>::max()));
}

// 0-65535: accounts, loans, stakes, kilobytes downloaded, best totals.
constexpr uint16_t ClampToU16(int64_t value) { return ClampTo<uint16_t>(value); }
// -32768-32767: the BBS's minutes and file points, the door's minutes left.
constexpr int16_t ClampToI16(int64_t value) { return ClampTo<int16_t>(value); }
// The day's winnings tallies and the chips in hand.
constexpr int32_t ClampToI32(int64_t value) { return ClampTo<int32_t>(value); }

}  // namespace vtr

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vtr {

// The BBS's user record: only these fields are decoded; every other byte is written back exactly
// as read (`raw`).
struct BbsUserRecord {
  static constexpr size_t kSize = 1567;
  static constexpr size_t kNameCapacity = 36;
  static constexpr size_t kBirthdayCapacity = 8;
  std::string Name;                // offset 0
  std::string Birthday;            // offset 108, MM-DD-YY
  int16_t TimeLeft = 0;            // offset 417, minutes
  int16_t FilePoints = 0;          // offset 421
  uint16_t DownloadedKbToday = 0;  // offset 439
  uint8_t SecurityLevel = 0;       // offset 452
  std::array<uint8_t, kSize> raw{};
  bool decoded = false;  // raw holds the bytes it was decoded from
};

// The BBS's configuration record: only the daily download limits are decoded.
struct BbsConfigRecord {
  static constexpr size_t kSize = 9471;
  std::array<int16_t, 256> DailyKbLimit{};  // offset 5379, by security level
  std::array<uint8_t, kSize> raw{};
  bool decoded = false;  // raw holds the bytes it was decoded from
};

std::array<uint8_t, BbsUserRecord::kSize> Encode(const BbsUserRecord& record);
std::array<uint8_t, BbsConfigRecord::kSize> Encode(const BbsConfigRecord& record);
BbsUserRecord DecodeBbsUserRecord(std::span<const uint8_t, BbsUserRecord::kSize> bytes);
BbsConfigRecord DecodeBbsConfigRecord(std::span<const uint8_t, BbsConfigRecord::kSize> bytes);
// The user's name as DecodeBbsUserRecord reads it, seen in place in the record's bytes (a search
// compares names without decoding every record).
std::string_view BbsUserName(std::span<const uint8_t, BbsUserRecord::kSize> bytes);

}  // namespace vtr

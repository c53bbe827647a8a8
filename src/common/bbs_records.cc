/*
 * Translates between the BBS's fixed-size user and configuration records and the door's own
 * structs. One layout function per record places the fields, and encoding, decoding and the
 * compile-time size check all run through it, so the directions cannot disagree about a position.
 * The name lookup bypasses the layouts and reads straight from the record's bytes.
 */
#include "common/bbs_records.h"

#include "common/byte_codec.h"

namespace vtr {

namespace {

// Counted in bytes from the start of the record; a wrong value would make Encode overwrite BBS
// data that the door does not own.
constexpr size_t kNameOffset = 0;
constexpr size_t kBirthdayOffset = 108;
constexpr size_t kTimeLeftOffset = 417;
constexpr size_t kFilePointsOffset = 421;
constexpr size_t kDownloadedKbTodayOffset = 439;
constexpr size_t kSecurityLevelOffset = 452;
constexpr size_t kDailyKbLimitOffset = 5379;

// Only the fields the door uses; every other byte of the BBS's records stays as read.
template <typename Io, typename Record>
constexpr void UserLayout(Io& io, Record& r) {
  io.MoveTo(kNameOffset);
  io.Text(r.Name, BbsUserRecord::kNameCapacity);
  io.MoveTo(kBirthdayOffset);
  io.Text(r.Birthday, BbsUserRecord::kBirthdayCapacity);
  io.MoveTo(kTimeLeftOffset);
  io.Field(r.TimeLeft);
  io.MoveTo(kFilePointsOffset);
  io.Field(r.FilePoints);
  io.MoveTo(kDownloadedKbTodayOffset);
  io.Field(r.DownloadedKbToday);
  io.MoveTo(kSecurityLevelOffset);
  io.Field(r.SecurityLevel);
}

template <typename Io, typename Record>
constexpr void ConfigLayout(Io& io, Record& r) {
  // The 256 two-byte limits fill bytes 5379 to 5890 of the 9471.
  io.MoveTo(kDailyKbLimitOffset);
  io.Field(r.DailyKbLimit);
}

// The fields the door uses lie inside the BBS's records.
static_assert(LayoutEnd<BbsUserRecord>([](auto& io, auto& r) { UserLayout(io, r); }) <=
              BbsUserRecord::kSize);
static_assert(LayoutEnd<BbsConfigRecord>([](auto& io, auto& r) { ConfigLayout(io, r); }) <=
              BbsConfigRecord::kSize);

}  // namespace

std::array<uint8_t, BbsUserRecord::kSize> Encode(const BbsUserRecord& record) {
  return EncodeWith(record, [](auto& io, auto& r) { UserLayout(io, r); });
}

std::array<uint8_t, BbsConfigRecord::kSize> Encode(const BbsConfigRecord& record) {
  return EncodeWith(record, [](auto& io, auto& r) { ConfigLayout(io, r); });
}

BbsUserRecord DecodeBbsUserRecord(std::span<const uint8_t, BbsUserRecord::kSize> bytes) {
  return DecodeWith<BbsUserRecord>(bytes, [](auto& io, auto& r) { UserLayout(io, r); });
}

BbsConfigRecord DecodeBbsConfigRecord(std::span<const uint8_t, BbsConfigRecord::kSize> bytes) {
  return DecodeWith<BbsConfigRecord>(bytes, [](auto& io, auto& r) { ConfigLayout(io, r); });
}

// The view points into the caller's buffer, so it must not outlive it. Offset and capacity have to
// match UserLayout, or a search would compare different names than decoding yields.
std::string_view BbsUserName(std::span<const uint8_t, BbsUserRecord::kSize> bytes) {
  ByteReader in(bytes);
  in.MoveTo(kNameOffset);
  return in.StringView(BbsUserRecord::kNameCapacity);
}

}  // namespace vtr

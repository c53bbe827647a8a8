#include "common/own_users.h"

#include <array>

#include "common/byte_codec.h"

namespace vtr {

namespace {

// The door's own fields sit in bytes that the layouts of the user and configuration records leave
// to the BBS (the download limits start at 5379; the user's fields end at 452).
constexpr size_t kMarkOffset = 0;
constexpr size_t kMarkCapacity = 40;
constexpr size_t kUserFileOffset = 41;
constexpr size_t kNewUserFilePointsOffset = 92;
constexpr size_t kPackageOffset = 94;
// A 1 here says the two allowance tables that follow were written.
constexpr size_t kAllowancesFlagOffset = 95;
constexpr size_t kDailyMinutesOffset = 1024;
constexpr size_t kDailyFilePointsOffset = 1536;
constexpr size_t kOwnUserDayOffset = 1500;
// The number, then its complement: bytes that were never stamped (a record of an earlier version,
// or of a BBS's own file) carry no number however they are filled.
constexpr size_t kOwnUserNumberOffset = 1504;
constexpr size_t kOwnUserNumberCheckOffset = 1508;
constexpr size_t kCasinoCreditsOffset = 1512;
constexpr uint8_t kCasinoCreditsMark = 0xC5;
constexpr const char* kOwnConfigMark = "Vantorra own users";

struct AllowanceBand {
  int lowest_level;
  int16_t minutes;
  int16_t file_points;
};

// From the highest level down: the first whose lowest level the caller's reaches. Boards run new
// callers at the low levels and their SysOps at the top.
constexpr AllowanceBand kAllowanceBands[] = {
    {255, 120, 300}, {200, 90, 200}, {100, 60, 100}, {50, 45, 50},
    {20, 30, 20},    {10, 20, 10},   {0, 10, 5},
};

}  // namespace

DailyAllowances DefaultDailyAllowances() {
  DailyAllowances allowances;
  for (int level = 0; level < 256; ++level) {
    for (const AllowanceBand& band : kAllowanceBands) {
      if (level < band.lowest_level) continue;
      allowances.DailyMinutes[size_t(level)] = band.minutes;
      allowances.DailyFilePoints[size_t(level)] = band.file_points;
      break;
    }
  }
  return allowances;
}

std::optional<OwnUsersConfig> ReadOwnUsersConfig(
    std::span<const uint8_t, BbsConfigRecord::kSize> bytes) {
  ByteReader in(bytes);
  in.MoveTo(kMarkOffset);
  if (in.StringView(kMarkCapacity) != kOwnConfigMark) return std::nullopt;
  OwnUsersConfig own;
  in.MoveTo(kUserFileOffset);
  own.user_file = in.String(OwnUsersConfig::kUserFileCapacity);
  in.MoveTo(kNewUserFilePointsOffset);
  own.NewUserFilePoints = in.I16();
  in.MoveTo(kPackageOffset);
  own.package = BoardPackage(in.U8());
  in.MoveTo(kAllowancesFlagOffset);
  if (in.U8() == 1) {
    DailyAllowances allowances;
    in.MoveTo(kDailyMinutesOffset);
    for (int16_t& minutes : allowances.DailyMinutes) minutes = in.I16();
    in.MoveTo(kDailyFilePointsOffset);
    for (int16_t& points : allowances.DailyFilePoints) points = in.I16();
    own.allowances = allowances;
  }
  return own;
}

void WriteOwnUsersConfig(BbsConfigRecord& config, const OwnUsersConfig& own) {
  ByteWriter out(config.raw);
  out.MoveTo(kMarkOffset);
  out.String(kOwnConfigMark, kMarkCapacity);
  out.MoveTo(kUserFileOffset);
  out.String(own.user_file, OwnUsersConfig::kUserFileCapacity);
  out.MoveTo(kNewUserFilePointsOffset);
  out.I16(own.NewUserFilePoints);
  out.MoveTo(kPackageOffset);
  out.U8(uint8_t(own.package));
  out.MoveTo(kAllowancesFlagOffset);
  out.U8(own.allowances ? 1 : 0);
  if (!own.allowances) return;
  out.MoveTo(kDailyMinutesOffset);
  for (int16_t minutes : own.allowances->DailyMinutes) out.I16(minutes);
  out.MoveTo(kDailyFilePointsOffset);
  for (int16_t points : own.allowances->DailyFilePoints) out.I16(points);
}

uint32_t OwnUserDay(const BbsUserRecord& user) {
  ByteReader in(user.raw);
  in.MoveTo(kOwnUserDayOffset);
  return uint32_t(in.I32());
}

void SetOwnUserDay(BbsUserRecord& user, uint32_t day) {
  ByteWriter out(user.raw);
  out.MoveTo(kOwnUserDayOffset);
  out.I32(int32_t(day));
}

bool HoldsCasinoCredits(const BbsUserRecord& user) {
  return user.raw[kCasinoCreditsOffset] == kCasinoCreditsMark;
}

void MarkCasinoCredits(BbsUserRecord& user) { user.raw[kCasinoCreditsOffset] = kCasinoCreditsMark; }

uint32_t OwnUserNumber(const BbsUserRecord& user) {
  return OwnUserNumber(std::span<const uint8_t, BbsUserRecord::kSize>(user.raw));
}

uint32_t OwnUserNumber(std::span<const uint8_t, BbsUserRecord::kSize> bytes) {
  ByteReader in(bytes);
  in.MoveTo(kOwnUserNumberOffset);
  const uint32_t number = uint32_t(in.I32());
  in.MoveTo(kOwnUserNumberCheckOffset);
  const uint32_t check = uint32_t(in.I32());
  return check == ~number ? number : 0;
}

void SetOwnUserNumber(BbsUserRecord& user, uint32_t number) {
  ByteWriter out(user.raw);
  out.MoveTo(kOwnUserNumberOffset);
  out.I32(int32_t(number));
  out.MoveTo(kOwnUserNumberCheckOffset);
  out.I32(int32_t(~number));
}

uint32_t DayNumber(const DateTime& when) {
  // 5 March 2024 gives 20240305. Later dates give larger numbers, but the difference of two is not
  // a count of days.
  return uint32_t(when.year) * 10000 + uint32_t(when.month) * 100 + uint32_t(when.day);
}

std::filesystem::path BoardPath(const std::filesystem::path& door_folder, const std::string& path) {
  std::filesystem::path p(path);
  return p.is_absolute() ? p : door_folder / p;
}

BoardReading ReadBoardKind(FileSystem& files, const std::filesystem::path& door_folder,
                           const std::string& user_path, const std::string& config_path) {
  // Starts as a BBS user file with nothing read; a file that cannot be opened or read returns just
  // that, so `config` must be tested before use.
  BoardReading reading;
  FileSystem::Opened opened = files.Open(BoardPath(door_folder, config_path), OpenMode::kRead);
  if (!opened.file) return reading;
  std::array<uint8_t, BbsConfigRecord::kSize> bytes{};
  IoResult read = ReadFully(*opened.file, 0, bytes);
  opened.file->Close();  // read only: nothing can be lost on closing
  if (read.error != 0) return reading;
  // A marked file cut to 5000 bytes sets `damage`, while one of 20 bytes is passed over silently.
  // In both cases `config` and `own` stay empty.
  if (read.bytes < bytes.size()) {
    // Only a mark read whole tells the door's own configuration; anything shorter is a BBS's.
    if (read.bytes > kUserFileOffset && ReadOwnUsersConfig(bytes)) {
      reading.damage = "the door's configuration file " + config_path + " is cut short (" +
                       std::to_string(read.bytes) + " of its " +
                       std::to_string(BbsConfigRecord::kSize) + " bytes)";
    }
    return reading;
  }
  reading.config = DecodeBbsConfigRecord(bytes);
  reading.own = ReadOwnUsersConfig(bytes);
  if (!reading.own) return reading;
  // Both paths are resolved from the door folder and compared as text, so "./VTRUSERS.DAT" matches
  // "VTRUSERS.DAT", but links are not followed.
  auto named = BoardPath(door_folder, user_path).lexically_normal();
  auto kept = BoardPath(door_folder, reading.own->user_file).lexically_normal();
  if (named == kept) {
    reading.kind = BoardKind::kOwnUsers;
  } else {
    reading.mismatch = "the configuration file " + config_path + " is the door's own, kept with " +
                       reading.own->user_file + ", but SETUP.VTR names the user file " + user_path +
                       ": taken as a BBS user file, to which no caller is added";
  }
  return reading;
}

}  // namespace vtr

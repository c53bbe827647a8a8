#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "common/bbs_records.h"
#include "common/board_package.h"
#include "platform/files/file_system.h"
#include "platform/time/clock.h"

namespace vtr {

// Two kinds of board run the casino. On one the BBS keeps its users in a user file and a
// configuration file of the layouts the door reads, and the door reads and writes the BBS's own
// records. On the other the BBS keeps its users in a format of its own: the door keeps a user file
// and a configuration file of the same layouts itself, learns who the caller is from the drop
// file, and adds a caller it has not seen before. Only there does it ever add a user.
enum class BoardKind : uint8_t {
  kBbsUserFile,  // the BBS's own user file
  kOwnUsers,     // the door's own user file
};

// The files `vantorra-init --own-users` writes and SETUP.VTR then names.
inline constexpr const char* kOwnUserFileName = "VTRUSERS.DAT";
inline constexpr const char* kOwnConfigFileName = "VTRCONFG.DAT";

// Minutes and file points a day by security level (0-255), kept in the door's own configuration.
struct DailyAllowances {
  std::array<int16_t, 256> DailyMinutes{};
  std::array<int16_t, 256> DailyFilePoints{};
};

// The allowances a folder gets when its configuration names none, by security level band.
DailyAllowances DefaultDailyAllowances();

// What the door's own configuration record holds besides the daily download limits, in bytes of
// the record that nothing else reads. Its mark tells the door's own configuration from a BBS's.
struct OwnUsersConfig {
  static constexpr size_t kUserFileCapacity = 50;
  std::string user_file;          // the user file kept with it, as SETUP.VTR names it
  int16_t NewUserFilePoints = 0;  // the file points of a caller's first record
  // The package the folder was made for; kUnknown in a folder made before packages were named.
  BoardPackage package = BoardPackage::kUnknown;
  // The casino's own daily allowances of minutes and file points by security level, on boards
  // that take nothing back from a door; nothing in a configuration written before they existed.
  std::optional<DailyAllowances> allowances;
};

// Nothing when the record carries no mark of the door's own configuration.
std::optional<OwnUsersConfig> ReadOwnUsersConfig(
    std::span<const uint8_t, BbsConfigRecord::kSize> bytes);
void WriteOwnUsersConfig(BbsConfigRecord& config, const OwnUsersConfig& own);

// The date a record of the door's own user file last had its day started (the day's downloads
// back to 0), kept in bytes of the record that nothing else reads; 0 for none yet.
uint32_t OwnUserDay(const BbsUserRecord& user);
void SetOwnUserDay(BbsUserRecord& user, uint32_t day);
// Whether a record of the door's own user file holds the casino's own minutes and file points
// (on a board that takes nothing back from a door), kept in bytes nothing else reads. A record
// written before they were the casino's holds the board's minutes of its last visit instead.
bool HoldsCasinoCredits(const BbsUserRecord& user);
void MarkCasinoCredits(BbsUserRecord& user);
// The number the board gives its user (the drop file's user record number), kept in bytes of the
// door's own user record that nothing else reads, with a check beside it; 0 in a record made
// before numbers were kept (whatever those bytes hold), or for a caller whose drop file gives none.
// One board user, one number: the caller is found by it whatever name the drop file gives.
uint32_t OwnUserNumber(const BbsUserRecord& user);
uint32_t OwnUserNumber(std::span<const uint8_t, BbsUserRecord::kSize> bytes);
void SetOwnUserNumber(BbsUserRecord& user, uint32_t number);
// A date as the number YYYYMMDD.
uint32_t DayNumber(const DateTime& when);

// Which kind of board a door folder is, from SETUP.VTR's two BBS paths: the door's own users when
// the configuration file carries the door's mark and names the very user file SETUP.VTR names.
struct BoardReading {
  BoardKind kind = BoardKind::kBbsUserFile;
  std::optional<OwnUsersConfig> own;  // the door's own configuration, when it is one
  // The configuration record as read, when it could be read whole: the visit takes the day's
  // download limits from it without reading the file again.
  std::optional<BbsConfigRecord> config;
  // Set when the configuration is the door's own but SETUP.VTR names another user file: the
  // board is then taken as one with a BBS user file, and nobody is ever added to that file.
  std::string mismatch;
  // Set when the configuration carries the door's mark but is cut short: no visit can be taken
  // on such a board until the SysOp has seen to it.
  std::string damage;
};
// A relative path from SETUP.VTR is taken from the door folder. A configuration file that cannot
// be read whole is no door's own (the visit then reports it as it always has).
BoardReading ReadBoardKind(FileSystem& files, const std::filesystem::path& door_folder,
                           const std::string& user_path, const std::string& config_path);
// A path from SETUP.VTR as the door opens it.
std::filesystem::path BoardPath(const std::filesystem::path& door_folder, const std::string& path);

}  // namespace vtr

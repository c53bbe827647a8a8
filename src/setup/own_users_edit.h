#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/bbs_records.h"
#include "common/own_users.h"
#include "platform/files/file_system.h"

namespace vtr {

// Security levels lowest to highest, as the SysOp sets the door's own users' allowances: every
// level of a band gets the same value.
struct LevelBand {
  int lowest;
  int highest;
};
inline constexpr std::array<LevelBand, 7> kLevelBands = {
    {{0, 9}, {10, 19}, {20, 49}, {50, 99}, {100, 199}, {200, 254}, {255, 255}}};
inline constexpr int16_t kLargestAllowance = 32767;

using LevelTable = std::array<int16_t, 256>;

// What a band's levels hold: the lowest level's value, and whether any other level differs.
struct BandValue {
  int16_t value = 0;
  bool uneven = false;
};
BandValue ValueOfBand(const LevelTable& table, LevelBand band);
void SetBand(LevelTable& table, LevelBand band, int16_t value);

// The door's own configuration (VTRCONFG.DAT) as the setup program edits it: the new users' file
// points, the download allowance (kilobytes a day) and the casino's daily minutes and file points
// by security level. A configuration without allowances of minutes and file points is given the
// defaults, which a save then writes.
struct OwnUsersEdit {
  std::filesystem::path path;  // the file as opened
  std::string config_path;     // as SETUP.VTR names it
  BbsConfigRecord read;        // the record as read
  OwnUsersConfig own_read;     // its own fields as read
  int16_t NewUserFilePoints = 0;
  LevelTable DailyKbLimit{};
  DailyAllowances allowances;
};

// The edit of a folder's configuration, when SETUP.VTR's paths make it a board of the door's own
// users (BoardKind::kOwnUsers) and the configuration was read whole; nothing otherwise.
std::optional<OwnUsersEdit> StartOwnUsersEdit(FileSystem& files,
                                              const std::filesystem::path& door_folder,
                                              const std::string& user_path,
                                              const std::string& config_path);

// Whether a save would change the file: a value edited, or allowances to be written at last.
bool HasChanges(const OwnUsersEdit& edit);

// Puts the edited fields into the record's bytes as the file holds them now: only the bytes of
// the fields edited change (a band edited is written whole, one never edited stays level for
// level), every other byte stays as the file holds it.
void PutOwnUsersEdits(std::span<uint8_t> now, const OwnUsersEdit& edit);

// Saves the edits into the configuration file (record_store.h); raises SetupFileError.
void StoreOwnUsersEdit(FileSystem& files, const OwnUsersEdit& edit);

}  // namespace vtr

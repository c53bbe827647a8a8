#include "setup/own_users_edit.h"

#include <algorithm>

#include "setup/record_store.h"

namespace vtr {

namespace {

RecordFile ConfigRecordFile(const OwnUsersEdit& edit) {
  return {edit.path, RecordPlace::kSysOpPath, BbsConfigRecord::kSize, "a configuration record"};
}

// The record's bytes with the door's own fields, as read or as edited, written over `config`.
std::array<uint8_t, BbsConfigRecord::kSize> Encoded(BbsConfigRecord config,
                                                    const OwnUsersConfig& own) {
  WriteOwnUsersConfig(config, own);
  return Encode(config);
}

OwnUsersConfig EditedOwn(const OwnUsersEdit& edit) {
  OwnUsersConfig own = edit.own_read;
  own.NewUserFilePoints = edit.NewUserFilePoints;
  own.allowances = edit.allowances;
  return own;
}

}  // namespace

BandValue ValueOfBand(const LevelTable& table, LevelBand band) {
  BandValue value{table[size_t(band.lowest)], false};
  for (int level = band.lowest; level <= band.highest; ++level) {
    if (table[size_t(level)] != value.value) value.uneven = true;
  }
  return value;
}

void SetBand(LevelTable& table, LevelBand band, int16_t value) {
  for (int level = band.lowest; level <= band.highest; ++level) table[size_t(level)] = value;
}

std::optional<OwnUsersEdit> StartOwnUsersEdit(FileSystem& files,
                                              const std::filesystem::path& door_folder,
                                              const std::string& user_path,
                                              const std::string& config_path) {
  BoardReading board = ReadBoardKind(files, door_folder, user_path, config_path);
  if (board.kind != BoardKind::kOwnUsers || !board.own || !board.config) return std::nullopt;
  OwnUsersEdit edit;
  edit.path = BoardPath(door_folder, config_path);
  edit.config_path = config_path;
  edit.read = *board.config;
  edit.own_read = *board.own;
  edit.NewUserFilePoints = board.own->NewUserFilePoints;
  edit.DailyKbLimit = board.config->DailyKbLimit;
  edit.allowances = board.own->allowances.value_or(DefaultDailyAllowances());
  return edit;
}

bool HasChanges(const OwnUsersEdit& edit) {
  const auto before = Encoded(edit.read, edit.own_read);
  BbsConfigRecord edited = edit.read;
  edited.DailyKbLimit = edit.DailyKbLimit;
  return Encoded(edited, EditedOwn(edit)) != before;
}

void PutOwnUsersEdits(std::span<uint8_t> now, const OwnUsersEdit& edit) {
  // Encoding the record as read with its own fields written again gives every byte the writing
  // touches (a text's tail, say) as the writing leaves it: only where the edited encoding differs
  // from that did an edit change a byte.
  const auto unedited = Encoded(edit.read, edit.own_read);
  BbsConfigRecord edited_record = edit.read;
  edited_record.DailyKbLimit = edit.DailyKbLimit;
  const auto edited = Encoded(edited_record, EditedOwn(edit));
  for (size_t i = 0; i < now.size(); ++i) {
    if (edited[i] != unedited[i]) now[i] = edited[i];
  }
}

void StoreOwnUsersEdit(FileSystem& files, const OwnUsersEdit& edit) {
  StoreRecordEdits(files, ConfigRecordFile(edit),
                   [&edit](std::span<uint8_t> now) { PutOwnUsersEdits(now, edit); });
}

}  // namespace vtr

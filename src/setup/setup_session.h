#pragma once

#include <filesystem>
#include <optional>

#include "common/records.h"
#include "platform/files/file_system.h"
#include "setup/keyboard.h"
#include "setup/local_screen.h"
#include "setup/own_users_edit.h"

namespace vtr {

// What the setup program works on: the record being edited, the local screen and the keys, and
// the door folder's files (the paths screen tells which kind of board the paths make; without
// them it does not).
struct SetupSession {
  SetupRecord& setup;
  LocalScreen& screen;
  Keyboard& keys;
  FileSystem* files = nullptr;
  std::filesystem::path folder;
  // The edit of the door's own configuration, kept from one visit of its editor to the next
  // until the SysOp saves; nothing until the editor opens on a board of the door's own users.
  std::optional<OwnUsersEdit>* own_users = nullptr;
};

}  // namespace vtr

#pragma once

#include <filesystem>

#include "common/records.h"
#include "platform/file_system.h"
#include "setup/keyboard.h"
#include "setup/local_screen.h"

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
};

}  // namespace vtr

#pragma once

#include "common/records.h"
#include "setup/keyboard.h"
#include "setup/local_screen.h"

namespace vtr {

// What the setup program works on: the record being edited, the local screen and the keys.
struct SetupSession {
  SetupRecord& setup;
  LocalScreen& screen;
  Keyboard& keys;
};

}  // namespace vtr

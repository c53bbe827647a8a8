#pragma once

#include <string>
#include <string_view>

#include "door/door.h"

namespace vtr {

enum class InputType { kUpperCaseText = 1, kDigits = 2 };

// Waits for one ordinary key (1-255) while the time check runs; extended keys are served here
// (the SysOp's function keys and Alt-D, from the local keyboard only: a caller's are ignored) and
// never returned. A closed input raises CallerHungUp, and so does the idle time-out
// (door/idle_timeout.h).
char DoorReadKey(Door& door);
// As DoorReadKey, but the arrow keys come back as the keypad digits that move the same way in the
// menus: up 8, down 2, left 4, right 6.
char DoorReadMenuKey(Door& door);
// The line editor: echo mask (empty: echo the typed characters), input type, maximum length.
std::string DoorReadLine(Door& door, std::string_view echo_mask, InputType type, size_t maximum);

}  // namespace vtr

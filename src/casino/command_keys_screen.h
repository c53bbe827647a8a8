#pragma once

#include "casino/visit.h"

namespace vtr {

// The "Command Keys" screen (key "!", Help item 1): every command with its key; a key pressed
// here goes back to the menu or starts its command.
void ShowCommandKeys(Visit& visit);

}  // namespace vtr

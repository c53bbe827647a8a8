#pragma once

#include <span>

#include "casino/command.h"
#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// The "Command Keys" screen (key "!", Help item 1): every command of `commands` with its key; a
// key pressed here goes back to the menu or starts its command.
CommandResult ShowCommandKeys(const Visit& visit, std::span<const Command> commands);

}  // namespace vtr

#pragma once

#include <optional>
#include <span>

#include "casino/command.h"
#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

std::span<const Command> CommandTable();
const Command* CommandOfKey(char key);
// Runs the command of a key; nothing when the key has no command.
std::optional<CommandResult> RunKeyCommand(Visit& visit, char key);
// Runs the command of a menu position; nothing when there is none.
std::optional<CommandResult> RunMenuCommand(Visit& visit, const MenuSelection& position);

}  // namespace vtr

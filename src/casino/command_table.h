#pragma once

#include <span>

#include "casino/visit.h"

namespace vtr {

using CommandFunction = void (*)(Visit&);

// One command of the casino: its key, its place in the menus (menu, item, entry; entry 0 for an
// item without a box of entries), its name on the Command Keys screen, and what runs it (nothing
// yet for a command this build does not have: its key then behaves as a key without a command).
struct Command {
  char key;
  MenuSelection path;
  const char* name;
  CommandFunction run;
};

std::span<const Command> CommandTable();
const Command* CommandOfKey(char key);
// Runs the command of a key; false when the key has no command.
bool RunKeyCommand(Visit& visit, char key);
// Runs the command of a menu position; nothing when there is none.
void RunMenuCommand(Visit& visit, const MenuSelection& position);

}  // namespace vtr

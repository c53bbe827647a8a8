#pragma once

#include <span>

#include "common/chips.h"
#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

using CommandFunction = CommandResult (*)(Visit&);

// A command of one chip colour (most bank commands), connected as a command of its own per colour.
template <CommandResult (*command)(Visit&, ChipColour), ChipColour colour>
CommandResult ForColour(Visit& visit) {
  return command(visit, colour);
}

// One command of the casino: its key, its place in the menus (menu, item, entry; entry 0 for an
// item without a box of entries), its name on the Command Keys screen, and what runs it (nothing
// for a key that has no command of its own: it then behaves as a key without a command).
struct Command {
  char key;
  MenuSelection path;
  const char* name;
  CommandFunction run;
};

// The command of a key in a table of commands; nothing when the key has none.
const Command* FindCommand(std::span<const Command> commands, char key);

}  // namespace vtr

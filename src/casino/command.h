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

// While it lives, a game's table is open: what the chips in hand gain or lose meanwhile counts as
// won at the tables (board/visit_log.h), also when the visit ends at the table.
class ChipsAtTable final {
 public:
  explicit ChipsAtTable(Visit& visit) : visit_(visit), chips_(visit.ChipsInHand) {}
  ChipsAtTable(const ChipsAtTable&) = delete;
  ChipsAtTable& operator=(const ChipsAtTable&) = delete;
  ~ChipsAtTable() {
    for (int colour = 0; colour < kColours; ++colour) {
      visit_.account.chips_won[colour] += int64_t{visit_.ChipsInHand[colour]} - chips_[colour];
    }
  }

 private:
  Visit& visit_;
  ByColour<int32_t> chips_;
};

// A game, connected so that its table's result is counted.
template <CommandResult (*game)(Visit&)>
CommandResult AtTable(Visit& visit) {
  ChipsAtTable table(visit);
  return game(visit);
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

/*
 * Scans a command table in order; the first exact match wins.
 */
#include "casino/command.h"

namespace vtr {

const Command* FindCommand(std::span<const Command> commands, char key) {
  for (const Command& command : commands) {
    if (command.key == key) return &command;
  }
  return nullptr;
}

}  // namespace vtr

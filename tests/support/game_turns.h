#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "support/scripted_random.h"

namespace vtr::testing {

// A turn of each game in progress on the demo installation, its cards and draws scripted: the
// caller arrives with the chips bought at the bank ("SYSOP\r", then "Q30\r730\r" for 300 Red
// chips), presses the game's key, plays `keys`, and finishes the turn with `after` before Q leaves
// the table.
struct GameTurn {
  const char* name;
  char key;           // the game's command key on the menu screen
  const char* keys;   // at the table, up to the moment the turn is in full swing
  const char* text;   // something the board shows then
  const char* after;  // keys that finish the turn before Q leaves the table
  std::function<void(ScriptedRandom&)> draws;
};

inline void PrintTo(const GameTurn& turn, std::ostream* os) { *os << turn.name; }

// One turn of each of the ten games.
const std::vector<GameTurn>& GameTurns();

}  // namespace vtr::testing

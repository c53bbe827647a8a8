#pragma once

#include <functional>
#include <string_view>

#include "common/chips.h"
#include "door/door.h"
#include "table/table.h"
#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// Roulette or the Slot Machine at the shared table loop: its board and the status bar drawn
// once, its play-or-quit key bar before each turn, and P to play a turn.
CommandResult RunWheelGame(Visit& visit, GameIndex game, void (*draw_board)(Door&),
                           std::string_view play_or_quit,
                           const std::function<void(Table&)>& play_turn);

}  // namespace vtr

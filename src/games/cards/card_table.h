#pragma once

#include <optional>

#include "common/chips.h"
#include "table/table.h"
#include "table/table_loop.h"
#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// A card game at the shared table loop. `Game` holds what the game keeps for as long as the
// gambler stays at the table; it is made when the table opens, from the Table, and brings
// DrawBoard(), ShowTablePrompt() and PlayTurn().
template <typename Game>
CommandResult RunCardGame(Visit& visit, GameIndex index, char play_key) {
  std::optional<Game> game;
  return RunTableGame(visit, TableGame{.game = index,
                                       .play_key = play_key,
                                       .draw_board =
                                           [&](Table& table) {
                                             game.emplace(table);
                                             game->DrawBoard();
                                           },
                                       .show_prompt = [&](Table&) { game->ShowTablePrompt(); },
                                       .play_turn = [&](Table&) { game->PlayTurn(); }});
}

}  // namespace vtr

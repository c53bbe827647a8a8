#pragma once

#include <cstdint>
#include <optional>

#include "common/chips.h"
#include "door/door.h"
#include "screen/screen_text.h"
#include "table/table.h"
#include "table/table_loop.h"
#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// What every card game keeps of its table while the gambler stays at it.
class CardGame {
 public:
  explicit CardGame(Table& table) : table_(table), door_(table.door) {}

 protected:
  Table& table_;
  Door& door_;
};

// The prompt on the message line before each turn: a text with its own colour codes, written
// with WriteAt in `ink` on `ink`.
struct TablePrompt {
  uint8_t ink;
  const char* text;
};

// A card game at the shared table loop. `Game`, a CardGame, holds what the game keeps for as long
// as the gambler stays at the table; it is made when the table opens and brings DrawBoard() and
// PlayTurn().
template <typename Game>
CommandResult RunCardGame(Visit& visit, GameIndex index, char play_key, TablePrompt prompt) {
  std::optional<Game> game;
  return RunTableGame(visit, TableGame{.game = index,
                                       .play_key = play_key,
                                       .draw_board =
                                           [&](Table& table) {
                                             game.emplace(table);
                                             game->DrawBoard();
                                           },
                                       .show_prompt =
                                           [&](Table& table) {
                                             WriteAt(table.door, prompt.ink, prompt.ink,
                                                     kMessageColumn, kMessageRow, prompt.text);
                                           },
                                       .play_turn = [&](Table&) { game->PlayTurn(); }});
}

}  // namespace vtr

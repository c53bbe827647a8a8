#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "common/chips.h"
#include "door/door.h"
#include "screen/screen_text.h"
#include "table/bets.h"
#include "table/cards.h"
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
  // The start of a turn with one stake per colour (slot 1) at `stakes`: from the second turn on,
  // the last turn's stakes are erased and `tidy_board` puts the cards back; then the table is
  // cleared and the stakes are taken.
  void StartTurn(const StakePlaces& stakes, GameIndex game,
                 const std::function<void()>& tidy_board) {
    if (turn_played_) {
      EraseBets(table_, stakes, 1);
      tidy_board();
    }
    turn_played_ = true;
    ClearTable(table_);
    MakeBets(table_, stakes, 1, game);
  }

  Table& table_;
  Door& door_;

 private:
  bool turn_played_ = false;
};

// The prompt on the message line before each turn: a text with its own colour codes, written
// with WriteAt in `written_in`.
struct TablePrompt {
  Colour written_in;
  std::string_view text;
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
                                             WriteAt(table.door, kMessagePlace, prompt.written_in,
                                                     prompt.text);
                                           },
                                       .play_turn = [&](Table&) { game->PlayTurn(); }});
}

}  // namespace vtr

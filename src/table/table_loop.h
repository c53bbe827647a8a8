#pragma once

#include <functional>
#include <string_view>

#include "common/chips.h"
#include "table/table.h"
#include "table/table_keys.h"
#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// What a game brings to the table; the table loop supplies the rest of the visit to the table:
// the daily limits at the door, the game screen, the prompt and key loop, the play count, the
// limit message and leaving the table.
struct TableGame {
  GameIndex game = kBlackJack;
  // The key that starts a turn, in upper case ("Q" always quits).
  char play_key = 'P';
  // The board, drawn once after the game screen is opened; its last step is the status bar.
  std::function<void(Table&)> draw_board;
  // Optional: the game's own state, set once before the first prompt.
  std::function<void(Table&)> before_first_turn;
  // The prompt on the message line before each turn (the cursor is parked afterwards).
  std::function<void(Table&)> show_prompt;
  // One turn, the play already counted: the game erases the previous figures, clears the table,
  // takes the stakes, plays and pays in its own order.
  std::function<void(Table&)> play_turn;
  // Optional: a key at the prompt that is neither the play key nor "Q" (ignored when empty).
  std::function<void(Table&, char)> other_key;
};

// A game entered from the main menu. A closed table shows the limit message and leaves the menu
// screen as it was; otherwise turns are played until "Q" or until a daily limit closes the table,
// and the game ends by having the menu screen redrawn.
CommandResult RunTableGame(Visit& visit, const TableGame& game);

}  // namespace vtr

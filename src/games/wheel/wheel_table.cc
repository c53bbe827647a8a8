/*
 * Fits a wheel game into RunTableGame by wrapping its board, key bar and turn as the callbacks of
 * a TableGame.
 */
#include "games/wheel/wheel_table.h"

#include "games/wheel/wheel_prompt.h"
#include "screen/bars.h"
#include "table/table_loop.h"

namespace vtr {

CommandResult RunWheelGame(Visit& visit, GameIndex game, void (*draw_board)(Door&),
                           std::string_view play_or_quit,
                           const std::function<void(Table&)>& play_turn) {
  // play_or_quit is captured as a view, not as a copy of the text, so its characters must outlive
  // the loop; a constant such as kPlayOrQuit does.
  return RunTableGame(
      visit, TableGame{.game = game,
                       .play_key = 'P',
                       .draw_board =
                           [draw_board](Table& table) {
                             draw_board(table.door);
                             DrawStatusBar(table.visit);
                           },
                       .show_prompt =
                           [play_or_quit](Table& table) { WriteKeyBar(table.door, play_or_quit); },
                       .play_turn = play_turn});
}

}  // namespace vtr

/*
 * Drives a game's callbacks around one Table that lasts the whole game: board, optional setup,
 * then prompt, key and turn until "Q" or a closed table ends the loop.
 */
#include "table/table_loop.h"

#include "common/text.h"
#include "door/input.h"
#include "screen/screen_text.h"
#include "table/bets.h"
#include "table/game_screen.h"
#include "table/table_keys.h"

namespace vtr {

namespace {

constexpr char kQuitKey = 'Q';

// Keys in upper case until the play key or "Q", which is returned.
char ReadTableKey(Table& table, const TableGame& game) {
  for (;;) {
    const char key = UpperCase(DoorReadKey(table.door));
    if (key == game.play_key || key == kQuitKey) return key;
    if (game.other_key) game.other_key(table, key);
  }
}

}  // namespace

CommandResult RunTableGame(Visit& visit, const TableGame& game) {
  if (!TableOpen(visit, game.game)) return ShowLimitMessage(visit, game.game);
  Table table(visit);
  OpenGameScreen(visit.door);
  game.draw_board(table);
  if (game.before_first_turn) game.before_first_turn(table);
  char key = ' ';
  while (key != kQuitKey && TableOpen(visit, game.game)) {
    game.show_prompt(table);
    ParkCursor(visit.door);
    key = ReadTableKey(table, game);
    // Only "Q" gets past this test; `continue` returns to the loop condition, which then ends the
    // game.
    if (key != game.play_key) continue;
    visit.gambler.PlaysToday[game.game] += 1;
    game.play_turn(table);
  }
  // Quitting with "Q" skips the limit message, even when the last turn used up the day's limit.
  if (key != kQuitKey) ShowLimitMessage(visit, game.game);
  return LeaveTable();
}

}  // namespace vtr

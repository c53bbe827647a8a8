#include "table/table_loop.h"

#include <cctype>

#include "door/input.h"
#include "table/bets.h"
#include "table/game_screen.h"

namespace vtr {

namespace {

constexpr char kQuitKey = 'Q';

char UpperKey(char key) { return static_cast<char>(std::toupper(static_cast<unsigned char>(key))); }

// Keys in upper case until the play key or "Q", which is kept as the last table key.
void ReadTableKey(Visit& visit, const TableGame& game) {
  for (;;) {
    const char key = UpperKey(DoorReadKey(visit.door));
    if (key == game.play_key || key == kQuitKey) {
      visit.CommandState = key;
      return;
    }
    if (game.other_key) game.other_key(visit, key);
  }
}

}  // namespace

void RunTableGame(Visit& visit, const TableGame& game) {
  if (!TableOpen(visit, game.game)) {
    ShowLimitMessage(visit, game.game);
    return;
  }
  OpenGameScreen(visit);
  game.draw_board(visit);
  if (game.before_first_turn) game.before_first_turn(visit);
  while (visit.CommandState != kQuitKey && TableOpen(visit, game.game)) {
    game.show_prompt(visit);
    ParkCursor(visit.door);
    ReadTableKey(visit, game);
    if (visit.CommandState != game.play_key) continue;
    visit.gambler.PlaysToday[game.game] += 1;
    game.play_turn(visit);
  }
  if (visit.CommandState != kQuitKey) ShowLimitMessage(visit, game.game);
  LeaveTable(visit);
}

}  // namespace vtr

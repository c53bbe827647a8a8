#include "games/cards/hit_stand_double.h"

#include "door/door.h"
#include "screen/message_line.h"
#include "screen/screen_text.h"
#include "table/bets.h"

namespace vtr {

namespace {

constexpr const char* kHitStandDoublePrompt =
    "\x1b[0;1;33;44m[\x1b[35mH\x1b[33m] - \x1b[37mHit  \x1b[33m[\x1b[35mS\x1b[33m] - "
    "\x1b[37mStand  \x1b[33m[\x1b[35mD\x1b[33m] - \x1b[37mDouble      \x1b[40m";
constexpr const char* kNotEnoughChips = "Sorry Not Enough Chips               ";

}  // namespace

void ShowHitStandDoublePrompt(const Table& table) { ShowPrompt(table.door, kHitStandDoublePrompt); }

bool DoubleTheStakes(Table& table, const StakePlaces& places, int slot, GameIndex game) {
  if (DoubleBets(table, places, slot, game)) return true;
  ShowResult(table.door, kNotEnoughChips);
  ShowHitStandDoublePrompt(table);
  return false;
}

}  // namespace vtr

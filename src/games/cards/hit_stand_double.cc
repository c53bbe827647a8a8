/*
 * Puts up the Hit, Stand or Double choice and carries out a Double on the stakes alone; dealing
 * the card that follows is left to the caller.
 */
#include "games/cards/hit_stand_double.h"

#include "door/door.h"
#include "screen/key_prompt.h"
#include "screen/message_line.h"
#include "screen/screen_text.h"
#include "table/bets.h"

namespace vtr {

namespace {

const std::string kHitStandDoublePrompt =
    KeyPrompt({{'H', "Hit"}, {'S', "Stand"}, {'D', "Double"}}, {.trailing_blanks = 6});
// The trailing blanks cover what is left of the prompt this text replaces.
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

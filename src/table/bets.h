#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/chips.h"
#include "door/door.h"
#include "table/table.h"
#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// A stake of `colour` for the hand in `slot`, typed at `at` in `ink`, taken from `chips`; an amount
// above the chips is blanked and asked again.
void EnterBet(Table& table, Position at, ChipColour colour, Colour ink, int slot, int32_t& chips);
// The colour's label and chips in hand from column 40 of the message line, followed by
// `chips_trailing_blanks` blanks, then its stake, which is charged to the day's tally.
void EnterColourBet(Table& table, ChipColour colour, Position at, int slot, GameIndex game,
                    int chips_trailing_blanks = 4);

// Where the three stake figures of one hand stand, Red, Blue and Green.
struct StakePlaces {
  Position red;
  Position blue;
  Position green;
};

// The stakes of the hand in `slot`, Red, Blue and Green, each asked at its stake place.
void MakeBets(Table& table, const StakePlaces& places, int slot, GameIndex game);
void EraseBets(const Table& table, const StakePlaces& places, int slot);
// A Double of the hand in `slot`: each colour's stake is taken once more from the chips and the
// day's tally, and the doubled stakes are shown at the stake places. Refused, with nothing
// changed, when the chips do not cover the extra stakes or a doubled stake would pass 65535.
bool DoubleBets(Table& table, const StakePlaces& places, int slot, GameIndex game);

void AddToWinnings(Visit& visit, ChipColour colour, GameIndex game, int32_t amount,
                   std::string_view message);
void PayWinnings(const Table& table, std::string_view message, int slot, uint8_t multiplier,
                 GameIndex game);
// One colour of a payout: multiplier x the colour's stake of the slot to its chips and its tally
// (with the colour's message when the tally reaches its cap); the chips are not capped here.
void PayColourWinnings(const Table& table, ChipColour colour, int slot, uint8_t multiplier,
                       GameIndex game);
// A signed 32-bit amount (chips in hand, a day's tally) moved by `amount`; a result that would
// leave the range stops at its end.
int32_t SaturatingAdd(int32_t value, int64_t amount);
// Each colour of the chips in hand above 65535 becomes 65535.
void ChipCap(Visit& visit);
bool TableOpen(const Visit& visit, GameIndex game);
// Why the table is closed, on the message line; the menu screen stays as it was.
CommandResult ShowLimitMessage(const Visit& visit, GameIndex game);
// The end of a game: the menu screen is drawn again.
CommandResult LeaveTable();

}  // namespace vtr

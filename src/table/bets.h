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

// Digits typed at (column, row) in the given colour, up to `max_digits` of them, until Enter; a
// first digit 0 ends the entry at once with the amount 0. Enter on nothing gives no amount.
std::optional<uint32_t> ReadAmount(Door& door, int column, int row, uint8_t foreground,
                                   uint8_t background, int max_digits);
void EnterBet(Table& table, int column, int row, ChipColour colour, uint8_t foreground, int slot,
              int32_t& chips);
void EnterColourBet(Table& table, ChipColour colour, int column, int row, int slot, GameIndex game);
void MakeBets(Table& table, int red_column, int blue_column, int green_column, int red_row,
              int blue_row, int green_row, int slot, GameIndex game);
void EraseBets(Table& table, int red_column, int blue_column, int green_column, int red_row,
               int blue_row, int green_row, int slot);
// A Double of the hand in `slot`: each colour's stake is taken once more from the chips and the
// day's tally, and the doubled stakes are shown at the stake places. Refused, with nothing
// changed, when the chips do not cover the extra stakes or a doubled stake would pass 65535.
bool DoubleBets(Table& table, int red_column, int blue_column, int green_column, int red_row,
                int blue_row, int green_row, int slot, GameIndex game);
void AddToWinnings(Visit& visit, ChipColour colour, GameIndex game, int32_t amount,
                   std::string_view message);
void PayWinnings(Table& table, std::string_view message, int slot, uint8_t multiplier,
                 GameIndex game);
// Each colour of the chips in hand above 65535 becomes 65535.
void ChipCap(Visit& visit);
bool TableOpen(const Visit& visit, GameIndex game);
// Why the table is closed, on the message line; the menu screen stays as it was.
CommandResult ShowLimitMessage(Visit& visit, GameIndex game);
// The end of a game: the menu screen is drawn again.
CommandResult LeaveTable();

}  // namespace vtr

#pragma once

#include <cstdint>
#include <string_view>

#include "casino/visit.h"
#include "common/chips.h"

namespace vtr {

// The message line: row 24 from column 18, inside the status bar.
inline constexpr int kMessageColumn = 18;
inline constexpr int kMessageRow = 24;

void WriteAt(Door& door, uint8_t foreground, uint8_t background, int column, int row,
             std::string_view text);
// The cursor to row 2, column 1, out of the board's way.
void ParkCursor(Door& door);
void ReadAmount(Visit& visit, int column, int row, uint8_t foreground, uint8_t background,
                int max_digits);
void EnterBet(Visit& visit, int column, int row, ChipColour colour, uint8_t foreground, int slot,
              int32_t& chips);
void EnterColourBet(Visit& visit, ChipColour colour, int column, int row, int slot,
                    GameIndex game);
void MakeBets(Visit& visit, int red_column, int blue_column, int green_column, int red_row,
              int blue_row, int green_row, int slot, GameIndex game);
void EraseBets(Visit& visit, int red_column, int blue_column, int green_column, int red_row,
               int blue_row, int green_row, int slot);
void AddToWinnings(Visit& visit, ChipColour colour, GameIndex game, int32_t amount,
                   std::string_view message);
void PayWinnings(Visit& visit, std::string_view message, int slot, uint8_t multiplier,
                 GameIndex game);
// Each colour of the chips in hand above 65535 becomes 65535.
void ChipCap(Visit& visit);
bool TableOpen(const Visit& visit, GameIndex game);
void ShowLimitMessage(Visit& visit, GameIndex game);
void LeaveTable(Visit& visit);

}  // namespace vtr

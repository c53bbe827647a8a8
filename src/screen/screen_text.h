#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "door/door.h"

namespace vtr {

// The message line: row 24 from column 18, inside the status bar, normally yellow on blue.
inline constexpr int kMessageColumn = 18;
inline constexpr int kMessageRow = 24;
inline constexpr Colour kMessageColour{14, 1, 0};
// How long a message that must be read stays.
inline constexpr std::chrono::milliseconds kMessageWait{1500};

void WriteAt(Door& door, uint8_t foreground, uint8_t background, int column, int row,
             std::string_view text);
// A text on the message line in yellow on blue.
void WriteMessage(Door& door, std::string_view text);
// The cursor to row 2, column 1, out of the board's way.
void ParkCursor(Door& door);

}  // namespace vtr

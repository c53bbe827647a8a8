#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "door/door.h"
#include "door/message_line.h"

namespace vtr {

// How long a message that must be read stays.
inline constexpr std::chrono::milliseconds kMessageWait{1500};
// The colour a text that carries its own colour codes is written in: the door sends it before
// the text, whose first code then takes over.
inline constexpr Colour kCodedTextColour{pc_colour::kBlue, pc_colour::kBlack, 0};

void WriteAt(Door& door, Position at, uint8_t foreground, uint8_t background,
             std::string_view text);
// A text on the message line in yellow on blue.
void WriteMessage(Door& door, std::string_view text);
// The cursor to row 2, column 1, out of the board's way.
void ParkCursor(Door& door);

}  // namespace vtr

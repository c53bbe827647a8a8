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

// The colours the prompts that carry their own colour codes are written in on the message line:
// black on black, in some games blue on blue.
inline constexpr Colour kPromptColour{pc_colour::kBlack, pc_colour::kBlack, 0};
inline constexpr Colour kBluePromptColour{pc_colour::kBlue, pc_colour::kBlue, 0};

void WriteAt(Door& door, Position at, Colour colour, std::string_view text);
// A text on the message line in yellow on blue.
void WriteMessage(Door& door, std::string_view text);
// The cursor to row 2, column 1, out of the board's way.
void ParkCursor(Door& door);

}  // namespace vtr

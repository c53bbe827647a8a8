#pragma once

#include <cstdint>

#include "platform/screen/ansi.h"

namespace vtr {

// What the caller's terminal is sent (the door's `AnsiMode`): colour, cursor and clear sequences
// only in ANSI mode. The casino sets ANSI mode and nothing changes it afterwards.
enum class TerminalMode : uint8_t { kPlain = 0, kAnsi = 1, kMono = 5 };

// The console's text colour after a screen clear: light grey on black.
inline constexpr Colour kConsoleTextColour{pc_colour::kLightGrey, pc_colour::kBlack, 0};

// The output's mode and colours, changed by the door's output (door/output.h).
struct OutputState {
  Colour CurrentColour{pc_colour::kWhite, pc_colour::kBlack, 0};
  // The console's own text colour, in which its operations outside the byte stream draw
  // (clearing to the end of a line); the screen clear and the title bar set it.
  Colour local_colour = kConsoleTextColour;
  TerminalMode AnsiMode = TerminalMode::kPlain;
  bool LocalMode = true;
};

}  // namespace vtr

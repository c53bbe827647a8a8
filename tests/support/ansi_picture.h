#pragma once

#include <filesystem>
#include <string>

#include "platform/screen/shadow_screen.h"

namespace vtr::testing {

// The 80 x 25 screen as an ANSI file that a caller's terminal shows cell for cell: code page 437
// glyphs, every row started with a cursor position, the colour sent only when it changes, and the
// bottom-right cell filled as the console fills it, without a glyph written there, so that the
// screen never scrolls. A cell holding a byte that the stream cannot carry as a glyph (TAB, LF,
// CR, SUB, ESC) is refused with std::invalid_argument.
std::string AnsiPicture(const ShadowScreen& screen);

// The screen as the PC's text-mode memory holds it: for every cell from the top-left, row by row,
// the character byte and then the attribute byte (4000 bytes).
std::string ScreenMemory(const ShadowScreen& screen);

// Writes `name`.ans (the ANSI picture) and `name`.bin (the screen memory) into `folder`; false
// when either cannot be written.
bool WritePictureFiles(const ShadowScreen& screen, const std::filesystem::path& folder,
                       const std::string& name);

}  // namespace vtr::testing

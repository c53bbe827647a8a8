#pragma once

#include <filesystem>
#include <string>

#include "platform/shadow_screen.h"

namespace vtr::testing {

// The 80 x 25 screen as an ANSI file that a caller's terminal or an ANSI renderer shows cell for
// cell: code page 437 glyphs, every row started with a cursor position, the colour sent only when
// it changes, and nothing after the bottom-right cell, so that the screen never scrolls. A cell
// holding a byte that the stream cannot carry as a glyph (TAB, LF, CR, SUB, ESC) is refused with
// std::invalid_argument.
std::string AnsiPicture(const ShadowScreen& screen);

// Writes an ANSI picture to a file; false when it cannot be written.
bool WriteAnsiPicture(const ShadowScreen& screen, const std::filesystem::path& path);

}  // namespace vtr::testing

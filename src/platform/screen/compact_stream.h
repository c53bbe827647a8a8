#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/screen/screen_painter.h"
#include "platform/screen/shadow_screen.h"
#include "platform/terminal/charset.h"

namespace vtr {

// The stream for slow lines: instead of the door's own bytes, the caller gets what turns the
// screen it shows into the screen it must show, as short as this encoder finds it. Only changed
// cells are drawn, with the shortest cursor move and colour change before each; a few unchanged
// cells in the colour already set are drawn again where that is shorter than a move; a row's
// blank tail is erased, and the whole screen cleared first where that comes out shorter.
//
// The encoder holds the screen it last sent and nothing else: no terminal, no clock. It never
// relies on where a terminal puts its cursor after column 80 (ANSI.SYS moves on at once, a modern
// terminal waits for the next glyph), never sends a line feed, and never writes a glyph into the
// last cell (80, 25), which would scroll the caller's screen.
class CompactEncoder final {
 public:
  static constexpr int kCells = kScreenCells;

  explicit CompactEncoder(Charset charset) : charset_(charset) {}

  // The caller's terminal shows exactly `shown` (what went before was sent in full); where its
  // cursor stands and which colour it draws in are not taken as known.
  void Assume(const ShadowScreen& shown);
  // The bytes that give the caller's screen the cells and the cursor of `wanted`; from then on the
  // caller is taken to show them. Until something is known of the caller's screen (Assume, or a
  // first update), an update clears it first.
  std::string Update(const ShadowScreen& wanted);

  using Cells = ScreenCells;

 private:
  Charset charset_;
  Cells shown_{};
  bool known_ = false;
  std::optional<int> cursor_;  // index of the cell the caller's cursor is on; nothing: not known
  std::optional<uint8_t> attribute_;  // the colour the caller's terminal draws in
};

}  // namespace vtr

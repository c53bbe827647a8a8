#pragma once

#include <functional>
#include <string>

#include "platform/process/result.h"
#include "platform/screen/console.h"
#include "platform/terminal/charset.h"
#include "platform/terminal/terminal.h"
#include "setup/keyboard.h"
#include "setup/local_console.h"
#include "setup/local_screen.h"

namespace vtr {

// Ctrl-L: the terminal is cleared and the screen drawn again whole.
inline constexpr uint8_t kRedrawKey = 12;

// The local screen shown on a terminal with ANSI sequences, and the terminal's keys. Only cells
// that differ from what the terminal shows are sent, and only the screens' rows 1-24: row 25,
// which no screen paints, is left alone, so that a terminal of 24 rows never scrolls.
class TerminalConsole final : public Keyboard {
 public:
  // Clears the terminal, so that what it shows is known. With `size`, the terminal's size is
  // asked again whenever a key wait ends without a key: a resized terminal is cleared and drawn
  // again whole, and one too small for the screens shows why until it is large enough. The screen
  // takes the terminal's top-left 80 x 24 cells; the rest of a larger terminal stays blank.
  TerminalConsole(Terminal& terminal, Charset charset, const LocalScreen& screen,
                  std::function<TerminalSize()> size = {});

  // Shows the screen as it is, then waits for a key. Esc and a letter that arrive together are
  // the two keys. Ctrl-L draws the screen again whole and is not returned.
  Key ReadKey() override;
  // Draws the changed cells and puts the terminal's cursor where the screen's cursor is.
  void Show();
  // Leaves the terminal cleared in its own colours, the cursor home.
  void Close();

 private:
  // Clears the terminal and draws the screen whole, or the size problem when there is one.
  void Redraw();

  Console console_;
  const LocalScreen& screen_;
  std::function<TerminalSize()> size_;
  TerminalSize shown_size_;
  Status fits_;  // fails with why the terminal is too small
};

}  // namespace vtr

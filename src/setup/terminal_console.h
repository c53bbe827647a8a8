#pragma once

#include "platform/charset.h"
#include "platform/console.h"
#include "platform/terminal.h"
#include "setup/keyboard.h"
#include "setup/local_screen.h"

namespace vtr {

// The local screen shown on a terminal with ANSI sequences, and the terminal's keys. Only cells
// that differ from what the terminal shows are sent.
class TerminalConsole : public Keyboard {
 public:
  // Clears the terminal, so that what it shows is known.
  TerminalConsole(Terminal& terminal, Charset charset, const LocalScreen& screen);

  // Shows the screen as it is, then waits for a key. Esc and a letter that arrive together are
  // the two keys.
  Key ReadKey() override;
  // Draws the changed cells and puts the terminal's cursor where the screen's cursor is.
  void Show();
  // Leaves the terminal cleared in its own colours, the cursor home.
  void Close();

 private:
  Console console_;
  const LocalScreen& screen_;
};

}  // namespace vtr

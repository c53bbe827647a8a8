#include "setup/terminal_console.h"

#include <chrono>

namespace vtr {

namespace {
constexpr char kResetAndClear[] = "\x1b[0m\x1b[2J";
constexpr std::chrono::minutes kLongWait{60};
}  // namespace

TerminalConsole::TerminalConsole(Terminal& terminal, Charset charset, const LocalScreen& screen)
    : console_(terminal, charset), screen_(screen) {
  // The setup program has no use for Alt keys: Esc and a letter typed quickly, which arrive in
  // one read, are the two keys.
  terminal.SetAltKeys(false);
  console_.Write(kResetAndClear);
}

void TerminalConsole::Show() {
  console_.PutCells(1, 1, screen_.cells());
  console_.SetCursor(screen_.cursor_column(), screen_.cursor_row());
}

Key TerminalConsole::ReadKey() {
  Show();
  for (;;) {
    KeyEvent event = console_.WaitKey(kLongWait);
    if (event.kind == KeyEvent::Kind::kKey) return event.key;
    if (event.kind == KeyEvent::Kind::kClosed)
      throw SessionAbandoned("the terminal closed", kKeyboardClosedExit);
  }
}

void TerminalConsole::Close() {
  console_.Write(kResetAndClear);
  console_.SetCursor(1, 1);
  console_.Flush();
}

}  // namespace vtr

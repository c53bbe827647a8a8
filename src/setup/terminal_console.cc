#include "setup/terminal_console.h"

#include <chrono>
#include <utility>

#include "platform/key_decoder.h"

namespace vtr {

namespace {
constexpr char kResetAndClear[] = "\x1b[0m\x1b[2J";
constexpr std::chrono::minutes kLongWait{60};
}  // namespace

TerminalConsole::TerminalConsole(Terminal& terminal, Charset charset, const LocalScreen& screen)
    : console_(terminal, charset), screen_(screen) {
  console_.Write(kResetAndClear);
}

void TerminalConsole::Show() {
  console_.PutCells(1, 1, screen_.cells());
  console_.SetCursor(screen_.cursor_column(), screen_.cursor_row());
}

Key TerminalConsole::ReadKey() {
  Show();
  if (held_) return std::exchange(held_, std::nullopt).value();
  for (;;) {
    KeyEvent event = console_.WaitKey(kLongWait);
    if (event.kind == KeyEvent::Kind::kClosed)
      throw SessionAbandoned("the terminal closed", kKeyboardClosedExit);
    if (event.kind != KeyEvent::Kind::kKey) continue;
    if (std::optional<char> letter = LetterOfAltKey(event.key)) {
      held_ = Key{uint8_t(*letter), 0};
      return Key{kEscapeKey, 0};
    }
    return event.key;
  }
}

void TerminalConsole::Close() {
  console_.Write(kResetAndClear);
  console_.SetCursor(1, 1);
  console_.Flush();
}

}  // namespace vtr

#include "setup/terminal_console.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>

namespace vtr {

namespace {
constexpr char kResetAndClear[] = "\x1b[0m\x1b[2J";
constexpr std::chrono::minutes kLongWait{60};

// Whether the terminal moves on to the next row by itself after the screen's column 80: only a
// terminal of exactly 80 columns (or one that does not say, taken as 80 x 25) does.
bool WrapsAtTheScreensEdge(TerminalSize size) {
  return size.columns == ShadowScreen::kColumns || size == TerminalSize{};
}
}  // namespace

TerminalConsole::TerminalConsole(Terminal& terminal, Charset charset, const LocalScreen& screen,
                                 std::function<TerminalSize()> size)
    : console_(terminal, charset), screen_(screen), size_(std::move(size)) {
  if (size_) shown_size_ = size_();
  // The setup program has no use for Alt keys: Esc and a letter typed quickly, which arrive in
  // one read, are the two keys.
  terminal.SetAltKeys(false);
  console_.Write(kResetAndClear);
}

void TerminalConsole::Show() {
  if (!fits_.ok()) return;
  const auto cells = screen_.cells().first(ShadowScreen::kColumns * kSetupScreenRows);
  if (WrapsAtTheScreensEdge(shown_size_)) {
    console_.PutCells({1, 1}, cells);
  } else {
    // A wider terminal would put the cell after column 80 in column 81: every row is placed.
    for (int row = 1; row <= kSetupScreenRows; ++row) {
      console_.PutCells({1, row}, cells.subspan(CellIndex({1, row}), ShadowScreen::kColumns));
    }
  }
  console_.SetCursor(screen_.cursor());
}

void TerminalConsole::Redraw() {
  console_.Write(kResetAndClear);
  fits_ = CheckTerminalSize(shown_size_.columns, shown_size_.rows);
  if (fits_.ok()) {
    Show();
  } else {
    console_.SetCursor({1, 1});
    console_.Write(fits_.problem());
  }
  console_.Flush();
}

Key TerminalConsole::ReadKey() {
  Show();
  for (;;) {
    KeyEvent event = console_.WaitKey(kLongWait);
    if (event.kind == KeyEvent::Kind::kClosed)
      throw SessionAbandoned("the terminal closed", kKeyboardClosedExit);
    if (event.kind == KeyEvent::Kind::kKey && event.key.code == kRedrawKey) {
      Redraw();
    } else if (event.kind == KeyEvent::Kind::kKey) {
      // Keys typed while the terminal is too small are not for screens the SysOp cannot see;
      // Ctrl-C still leaves.
      if (fits_.ok() || event.key.code == key::kCtrlC) return event.key;
    } else if (size_) {
      // A wait that ends without a key is a resize, or the long wait over: the size tells.
      if (TerminalSize now = size_(); !(now == shown_size_)) {
        shown_size_ = now;
        Redraw();
      }
    }
  }
}

void TerminalConsole::Close() {
  console_.Write(kResetAndClear);
  console_.SetCursor({1, 1});
  console_.Flush();
}

}  // namespace vtr

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/charset.h"
#include "platform/terminal/terminal.h"
#include "setup/resize_watch.h"

namespace vtr {

// A terminal's size in characters; 0 x 0 when it does not know it.
struct TerminalSize {
  int columns = 0;
  int rows = 0;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// The rows the setup screens use: none of them paints row 25.
inline constexpr int kSetupScreenRows = 24;

// The terminal the setup program runs on, or why it cannot run there.
struct ConsoleOpening {
  // Ends the terminal's key waits when its window is resized (the terminal, made after it, goes
  // before it).
  std::unique_ptr<ResizeWatch> resizes;
  std::unique_ptr<Terminal> terminal;  // nothing when the program cannot run there
  Charset charset = Charset::kCp437;
  std::string problem;
  // The terminal's size as it is now, asked again whenever a key wait ends without a key (as a
  // resize ends it) so that a resized window is drawn again; empty for a terminal of a fixed
  // 80 x 25.
  std::function<TerminalSize()> size;
};

// The SysOp's terminal on standard input and output: raw keys, code page 437 shown as Unicode
// when VANTORRA_UTF8 says so, or when it says nothing and the locale's character set is UTF-8.
// Refused when standard output is no terminal or the terminal is smaller than 80 x 24.
ConsoleOpening OpenLocalConsole();

// Why a terminal of this size cannot show the screens; nothing when it can. A size of 0 x 0 is
// a terminal that does not know its size, and is taken as it is.
std::optional<std::string> TerminalSizeProblem(int columns, int rows);

}  // namespace vtr

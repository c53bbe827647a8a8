#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/process/result.h"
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

// The terminal the setup program runs on.
struct ConsoleOpening {
  // Ends the terminal's key waits when its window is resized (the terminal, made after it, goes
  // before it).
  std::unique_ptr<ResizeWatch> resizes;
  std::unique_ptr<Terminal> terminal;
  Charset charset = Charset::kCp437;
  // The terminal's size as it is now, asked again whenever a key wait ends without a key (as a
  // resize ends it) so that a resized window is drawn again; empty for a terminal of a fixed
  // 80 x 25.
  std::function<TerminalSize()> size;
};

// The SysOp's terminal on standard input and output: raw keys, code page 437 shown as Unicode
// when VANTORRA_UTF8 says so, or when it says nothing and the locale's character set is UTF-8.
// Fails when standard output is no terminal or the terminal is smaller than 80 x 24.
Result<ConsoleOpening> OpenLocalConsole();

// Whether a terminal of this size can show the screens; fails with why not. A size of 0 x 0 is
// a terminal that does not know its size, and is taken as it is.
Status CheckTerminalSize(int columns, int rows);

}  // namespace vtr

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/charset.h"
#include "platform/terminal.h"

namespace vtr {

// The terminal the setup program runs on, or why it cannot run there.
struct ConsoleOpening {
  std::unique_ptr<Terminal> terminal;  // nothing when the program cannot run there
  Charset charset = Charset::kCp437;
  std::string problem;
};

// The SysOp's terminal on standard input and output: raw keys, code page 437 shown as Unicode
// when the locale's character set is UTF-8. Refused when standard output is no terminal or the
// terminal is smaller than 80 x 25.
ConsoleOpening OpenLocalConsole();

// Why a terminal of this size cannot show the screens; nothing when it can. A size of 0 x 0 is
// a terminal that does not know its size, and is taken as it is.
std::optional<std::string> TerminalSizeProblem(int columns, int rows);

}  // namespace vtr

/*
 * Opens the SysOp's terminal on standard input and output and gathers what the setup program needs
 * from it. The size is checked first, so a failure returns before the terminal object exists. Then
 * the character set is chosen, and the resize watch is joined to the terminal's key waits.
 */
#include "setup/local_console.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>

#include "platform/screen/shadow_screen.h"
#include "platform/terminal/posix_terminal.h"

namespace vtr {

Status CheckTerminalSize(int columns, int rows) {
  if (columns == 0 && rows == 0) return {};
  if (columns >= ShadowScreen::kColumns && rows >= kSetupScreenRows) return {};
  return Problem("the terminal is " + std::to_string(columns) + " x " + std::to_string(rows) +
                 "; the setup screens need at least " + std::to_string(ShadowScreen::kColumns) +
                 " x " + std::to_string(kSetupScreenRows));
}

namespace {

TerminalSize SizeOfStandardOutput() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_col, size.ws_row};
}

}  // namespace

Result<ConsoleOpening> OpenLocalConsole() {
  if (const char* value = std::getenv(kUtf8Variable)) {
    if (Status sound = CheckCharsetSetting(kUtf8Variable, value); !sound.ok()) {
      std::cerr << "vantorra-setup: " << sound.problem() << "\n";
    }
  }
  winsize size{};
  // The size query doubles as the test of standard output: it fails when that is no terminal.
  if (!::isatty(STDIN_FILENO) || ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
    return Problem("standard input and output must be a terminal");
  }
  if (Status fits = CheckTerminalSize(size.ws_col, size.ws_row); !fits.ok()) {
    return Problem(fits.problem());
  }
  ConsoleOpening opening;
  // A program starts in the "C" locale; without this call nl_langinfo would report that locale's
  // character set, not the user's.
  std::setlocale(LC_CTYPE, "");
  const char* setting = std::getenv(kUtf8Variable);
  opening.charset = ChooseLocalCharset(
      setting ? std::optional<std::string_view>(setting) : std::nullopt, ::nl_langinfo(CODESET));
  opening.resizes = std::make_unique<ResizeWatch>();
  opening.terminal = std::make_unique<PosixTerminal>(STDIN_FILENO, STDOUT_FILENO);
  opening.terminal->WatchAlso(opening.resizes.get());
  // Holds a plain pointer to the watch, which stays valid when `opening` is moved but not after
  // `resizes` is destroyed.
  opening.size = [resizes = opening.resizes.get()] {
    resizes->TakeResize();
    return SizeOfStandardOutput();
  };
  return opening;
}

}  // namespace vtr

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

std::optional<std::string> TerminalSizeProblem(int columns, int rows) {
  if (columns == 0 && rows == 0) return std::nullopt;
  if (columns >= ShadowScreen::kColumns && rows >= kSetupScreenRows) return std::nullopt;
  return "the terminal is " + std::to_string(columns) + " x " + std::to_string(rows) +
         "; the setup screens need at least " + std::to_string(ShadowScreen::kColumns) + " x " +
         std::to_string(kSetupScreenRows);
}

namespace {

TerminalSize SizeOfStandardOutput() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_col, size.ws_row};
}

}  // namespace

ConsoleOpening OpenLocalConsole() {
  ConsoleOpening opening;
  if (const char* value = std::getenv(kUtf8Variable)) {
    if (auto problem = CharsetSettingProblem(kUtf8Variable, value)) {
      std::cerr << "vantorra-setup: " << *problem << "\n";
    }
  }
  winsize size{};
  if (!::isatty(STDIN_FILENO) || ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
    opening.problem = "standard input and output must be a terminal";
    return opening;
  }
  if (auto problem = TerminalSizeProblem(size.ws_col, size.ws_row)) {
    opening.problem = *problem;
    return opening;
  }
  std::setlocale(LC_CTYPE, "");
  const char* setting = std::getenv(kUtf8Variable);
  opening.charset = ChooseLocalCharset(
      setting ? std::optional<std::string_view>(setting) : std::nullopt, ::nl_langinfo(CODESET));
  opening.resizes = std::make_unique<ResizeWatch>();
  opening.terminal = std::make_unique<PosixTerminal>(STDIN_FILENO, STDOUT_FILENO);
  opening.terminal->WatchAlso(opening.resizes.get());
  opening.size = [resizes = opening.resizes.get()] {
    resizes->TakeResize();
    return SizeOfStandardOutput();
  };
  return opening;
}

}  // namespace vtr

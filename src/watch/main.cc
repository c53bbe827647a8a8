// vantorra-watch [NODE]: the SysOp's local screen of a node, live, with the local keyboard.
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/screen/shadow_screen.h"
#include "platform/terminal/posix_terminal.h"
#include "watch/watch_program.h"

namespace {

vtr::Result<vtr::WatchTerminal> OpenSysopTerminal() {
  winsize size{};
  if (!::isatty(STDIN_FILENO) || ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
    return vtr::Problem("standard input and output must be a terminal");
  }
  // A terminal that does not know its size (0 x 0) is taken as it is.
  bool known = size.ws_col != 0 || size.ws_row != 0;
  if (known &&
      (size.ws_col < vtr::ShadowScreen::kColumns || size.ws_row < vtr::ShadowScreen::kRows)) {
    return vtr::Problem("the terminal is " + std::to_string(size.ws_col) + " x " +
                        std::to_string(size.ws_row) + "; a node's screen needs 80 x 25");
  }
  std::setlocale(LC_CTYPE, "");
  vtr::WatchTerminal opened;
  opened.charset = vtr::CharsetOfCodeset(::nl_langinfo(CODESET));
  opened.terminal = std::make_unique<vtr::PosixTerminal>(STDIN_FILENO, STDOUT_FILENO);
  return opened;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  if (error) folder = ".";
  return vtr::RunWatchProgram(arguments, folder, OpenSysopTerminal, std::cout, std::cerr);
}

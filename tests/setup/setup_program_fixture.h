#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "setup/setup_program.h"
#include "support/scripted_terminal.h"

namespace vtr::testing {

// The program owns the terminal it is given and lets it go when it ends; the test keeps the
// scripted terminal behind it, so that what was shown can still be read afterwards.
class TerminalOfTheTest : public Terminal {
 public:
  explicit TerminalOfTheTest(Terminal& terminal) : terminal_(terminal) {}
  void Write(std::string_view bytes) override { terminal_.Write(bytes); }
  void Flush() override { terminal_.Flush(); }
  KeyEvent WaitKey(std::chrono::milliseconds timeout) override {
    return terminal_.WaitKey(timeout);
  }

 private:
  Terminal& terminal_;
};

// The whole setup program in process: its arguments, its files, a scripted console.
class SetupProgramFixture : public ::testing::Test {
 protected:
  // Runs the program on SETUP.VTR in `folder` of `files`; its console is the scripted terminal.
  int RunOn(FileSystem& files, const std::filesystem::path& folder,
            const std::vector<std::string>& arguments) {
    auto open_console = [this]() -> Result<ConsoleOpening> {
      ++consoles_opened;
      if (!console_problem.empty()) return Problem(console_problem);
      ConsoleOpening opening;
      opening.terminal = std::make_unique<TerminalOfTheTest>(terminal);
      opening.charset = console_charset;
      opening.size = console_size;
      return opening;
    };
    return RunSetupProgram(arguments, files, folder, open_console, out, err);
  }

  ScriptedTerminal terminal;
  std::string console_problem;
  Charset console_charset = Charset::kCp437;  // as the locale would choose it
  // The terminal's size as the program asks it; empty: a terminal of a fixed 80 x 25.
  std::function<TerminalSize()> console_size;
  int consoles_opened = 0;
  std::ostringstream out;
  std::ostringstream err;
};

}  // namespace vtr::testing

#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vtr::testing {

// What the test runners share about the programs they start.

// A program to start with its arguments, environment and folder, made before the fork so that the
// child allocates nothing before exec. The environment is `env` ("NAME=value" entries) with TERM
// "ansi" and the test's own PATH where it sets neither.
class ChildCommand final {
 public:
  ChildCommand(const std::string& program, const std::vector<std::string>& args,
               const std::filesystem::path& dir, std::vector<std::string> env = {});
  // The pointers below point into the strings: the command stays where it was made.
  ChildCommand(const ChildCommand&) = delete;
  ChildCommand& operator=(const ChildCommand&) = delete;

  // In the child, between fork and exec (async-signal-safe calls only): puts back the signal
  // dispositions and mask the test process may have changed, enters the folder and runs the
  // program; a program that cannot be started exits with 127 and says why on its standard error.
  [[noreturn]] void Exec() const;

 private:
  std::vector<std::string> arguments_;
  std::vector<std::string> environment_;
  std::string folder_;
  std::vector<char*> argv_;
  std::vector<char*> envp_;
};

// The exit code of a wait status: 128 + the signal number when a signal ended the program.
int ExitCodeOfStatus(int status);
// Kills the program and waits for it to be gone.
void KillAndReap(pid_t pid);
// The time left until the deadline, never negative.
std::chrono::milliseconds Remaining(std::chrono::steady_clock::time_point deadline);

// Whether `text` stands in `received` after the mark `matched_up_to`; when it does, the mark moves
// past it, so that the next wait looks only at what came later.
bool TakeMatch(const std::string& received, size_t& matched_up_to, std::string_view text);

}  // namespace vtr::testing

#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace vtr::testing {

// What the test runners share about the programs they start.

// The environment `env` ("NAME=value" entries) with TERM "ansi" and the test's own PATH where it
// sets neither.
std::vector<std::string> ChildEnvironment(std::vector<std::string> env);
// The strings as execve takes them, ended by a null pointer; valid while `strings` lives.
std::vector<char*> Pointers(std::vector<std::string>& strings);
// In the child, between fork and exec (async-signal-safe calls only): puts back the signal
// dispositions and mask the test process may have changed, enters `dir` and runs the program; a
// program that cannot be started exits with 127 and says why on its standard error.
[[noreturn]] void ExecChild(const char* dir, char* const* argv, char* const* envp);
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

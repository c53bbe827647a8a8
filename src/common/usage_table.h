#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vtr {

// One line of what a program takes and gives back: a flag, an environment variable or an exit
// code. Each program keeps one table of these, from which its --help is built; its manual page
// names the same entries (a test compares the two).
struct UsageEntry {
  std::string_view name;      // "--rounds", "VANTORRA_UTF8", "2"
  std::string_view argument;  // the value a flag takes ("N"); empty for none
  std::string_view meaning;   // one or more lines, '\n' between them
};

// The two flags every program answers.
inline constexpr UsageEntry kHelpFlagEntry{"--help", "", "this text"};
inline constexpr UsageEntry kVersionFlagEntry{"--version", "", "the program's name and version"};

// A program's whole table.
struct ProgramUsage {
  std::string_view program;
  std::span<const UsageEntry> flags;
  std::span<const UsageEntry> variables;
  std::span<const UsageEntry> exit_codes;
};

// "HEADING:" and one entry a line or more, its meaning from `column` on (pushed one blank past a
// longer name); an empty table gives an empty text.
std::string UsageList(std::string_view heading, std::span<const UsageEntry> entries,
                      size_t column = 25);

// The flags, the environment variables and the exit codes of `usage`, in that order.
std::string UsageLists(const ProgramUsage& usage, size_t column = 25);

}  // namespace vtr

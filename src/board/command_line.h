#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/usage_table.h"
#include "door/startup.h"
#include "platform/process/result.h"
#include "platform/terminal/charset.h"
#include "visit/visit.h"

namespace vtr {

// `vantorra [FLAGS] NODE [DROPFILE]`. A word that starts with "--" is a flag, wherever it stands
// ("--" alone ends the flags); the other words are NODE and DROPFILE in that order, and further
// words are not read.

// What the door's terminal is: as the visit needs (a caller's on a visit with a drop file or away
// from a terminal, else the SysOp's local screen), or as a flag says.
enum class TerminalRole { kAsTheVisitNeeds, kLocalScreen, kCaller };

// What the flags set.
struct DoorOptions {
  std::optional<Charset> charset;  // --utf8, --cp437; nothing: VANTORRA_UTF8, else code page 437
  bool telnet = false;             // --telnet: standard input and output carry a telnet stream
  bool help = false;               // --help
  bool version = false;            // --version
  bool compact = false;            // --compact
  TerminalRole role = TerminalRole::kAsTheVisitNeeds;  // --local, --remote
  // --minute-bank N and --credits N: the caller's balances as Synchronet gives them on the door's
  // command line (its %M and %$); nothing when the line does not carry them.
  std::optional<uint64_t> minute_bank;
  std::optional<uint64_t> credits;
};

// One flag: its name, the line --help gives it, and what it sets. A new flag is one more entry in
// the table of command_line.cc and, when it carries a value, a field of DoorOptions. A flag with
// a value takes the next word (`--credits 5120`) or the word after "=" (`--credits=5120`).
struct DoorFlag {
  std::string_view name;
  std::string_view help;
  void (*set)(DoorOptions&);
  // For a flag with a value: what it sets from the value; false when the value is none it takes.
  bool (*set_value)(DoorOptions&, std::string_view) = nullptr;
};
std::span<const DoorFlag> DoorFlags();

// The environment variables the door reads, and its exit codes.
std::span<const UsageEntry> DoorVariables();
std::span<const UsageEntry> DoorExitCodes();
// Everything --help lists: the flags (from the table above), the variables and the exit codes.
ProgramUsage DoorUsageTable();

struct CommandLine {
  DoorArguments arguments;
  DoorOptions options;
  // Fails with the first flag that is wrong: unknown, or given a value it cannot take.
  Status flags;
};

// arguments[0] is the program's own path.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
// The text of --help, its flags, variables and exit codes from the tables above.
std::string DoorUsage();
// The caller's character set: the flag, else VANTORRA_UTF8, else code page 437 (what BBS callers'
// terminals expect).
Charset ChooseDoorCharset(const DoorOptions& options, const Environment& environment);

// The node argument and the drop file's path as given, and `NodeNumber`, the node argument's
// leading number in 8 bits ("2X" gives 2, no argument 0).
void ReadCommandLine(Visit& visit, const std::vector<std::string>& arguments);

}  // namespace vtr

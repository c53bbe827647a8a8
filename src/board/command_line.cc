/*
 * Turns the program's argument vector into the NODE and DROPFILE words, the options and the first
 * flag problem, and builds the --help text. One table, kFlags, drives both: the parser looks names
 * up in it and runs the matching entry's function on DoorOptions, while the usage functions list
 * the same entries. ParseCommandLine touches no visit; ReadCommandLine calls it and copies what
 * the visit needs into Visit. The character set is chosen separately, from parsed options and the
 * environment.
 */
#include "board/command_line.h"

#include <vector>

#include "common/text.h"

namespace vtr {

namespace {

// A balance on the command line: a whole number of at most 18 digits, nothing else.
std::optional<uint64_t> Balance(std::string_view word) {
  // Eighteen digits give at most 999999999999999999, which fits in 64 bits, so the multiplication
  // below cannot overflow. A sign, a blank or a decimal point makes the whole word fail.
  if (word.empty() || word.size() > 18) return std::nullopt;
  uint64_t value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    // "5120" grows as 5, 51, 512, 5120.
    value = value * 10 + uint64_t(c - '0');
  }
  return value;
}

// Each entry fills either set or set_value. The parser and FlagUsage tell the two sorts apart by
// set_value being null, so a flag with a value leaves set null and must never be run through it.
// Entries run in the order of the command line, so of --utf8 and --cp437 the later one wins.
constexpr DoorFlag kFlags[] = {
    {kUtf8Flag, "glyphs as Unicode in UTF-8, for a modern terminal",
     [](DoorOptions& options) { options.charset = Charset::kUtf8; }},
    {kCp437Flag, "glyphs as code page 437 bytes, for BBS terminals\n(the default)",
     [](DoorOptions& options) { options.charset = Charset::kCp437; }},
    {"--telnet",
     "standard input and output carry a telnet stream\n"
     "(socat, inetd): the door asks for character mode\n"
     "and answers the client's option requests; always\n"
     "a remote visit (--local does not apply)",
     [](DoorOptions& options) { options.telnet = true; }},
    {"--local",
     "this terminal is the SysOp's local screen (the\n"
     "default at a terminal without a drop file)",
     [](DoorOptions& options) { options.role = TerminalRole::kLocalScreen; }},
    {"--remote",
     "this terminal is the caller's: no title line, no\n"
     "row 25, no status line, no SysOp keys (the default\n"
     "with a drop file or away from a terminal); the\n"
     "SysOp sees the node with vantorra-watch NODE",
     [](DoorOptions& options) { options.role = TerminalRole::kCaller; }},
    {"--compact",
     "only what changes on the screen, for slow lines\n(on by itself at 9600 bit/s or less)",
     [](DoorOptions& options) { options.compact = true; }},
    // Synchronet fills %M with the caller's minute bank and %$ with the caller's credits
    // (SynchronetBBS/sbbs src/sbbs3/xtrn.cpp, sbbs_t::cmdstr: useron.min, and
    // user_available_credits, which is useron.cdt + useron.freecdt).
    {"--minute-bank",
     "the caller's minute bank on Synchronet (its %M):\n"
     "the bank's minutes come from it",
     nullptr,
     [](DoorOptions& options, std::string_view value) {
       // The result is stored even when the word is refused, so a bad value also clears a balance
       // that an earlier --minute-bank had set.
       options.minute_bank = Balance(value);
       return options.minute_bank.has_value();
     }},
    {"--credits",
     "the caller's credits on Synchronet (its %$): the\n"
     "bank's kilobytes come from them, 1024 to one",
     nullptr,
     [](DoorOptions& options, std::string_view value) {
       // Kept in credits as the line gives them; no conversion to kilobytes happens here.
       options.credits = Balance(value);
       return options.credits.has_value();
     }},
    {"--help", "this text", [](DoorOptions& options) { options.help = true; }},
    {"--version", "the program's name and version",
     [](DoorOptions& options) { options.version = true; }},
};

// Text for --help only. Of these names this file itself looks up just kUtf8Variable, in
// ChooseDoorCharset, so an entry here does not make the door read a variable.
constexpr UsageEntry kVariables[] = {
    {kUtf8Variable, "",
     "1 (on, yes, true) as --utf8, 0 (off, no, false) as\n--cp437; a flag goes first"},
    {"VANTORRA_IDLE_MINUTES", "", "minutes without a key before the visit ends\n(5; 0: never)"},
    {"OUTBUFF", "", "ON skips the serial flow-control request"},
    {"RASEM", "", "a folder that must exist (else exit code 6)"},
    {"QM_DEBUG", "", "ON shows a debugging notice at start-up"},
};

// What each exit code means (platform/process/exit_codes.h, and the run-time errors of
// platform/process/errors.h that the door raises). Codes 2 and 6 are both an exit reason and a
// run-time error; PROG_ERR.LOG tells them apart.
constexpr UsageEntry kExitCodes[] = {
    {"0", "", "a visit; also a caller refused at the name\nprompt, --help and --version"},
    {"1", "",
     "the caller hung up, stayed idle, or SIGTERM or\nSIGINT ended the session; or a flag that is\n"
     "none of these, or without its number (said on\nstandard error only)"},
    {"2", "", "the visit's minutes ran out; or run-time error 2,\na file not found"},
    {"3", "", "run-time error: a path not found"},
    {"4", "", "run-time error: too many open files"},
    {"5", "", "run-time error: file access denied (also a lock\nanother node held too long)"},
    {"6", "",
     "the working folder cannot be read or RASEM cannot\nbe entered; or run-time error 6, a bad "
     "file\nhandle"},
    {"100", "", "run-time error: a file ends inside a record"},
    {"101", "", "run-time error: a disk write failed (a full disk,\nor a file past ulimit -f)"},
    {"103", "", "run-time error: a file not open"},
    {"201", "", "run-time error: a value out of its range (a fault\nof the program)"},
};

constexpr const char* kUsageHead =
    "Usage: vantorra NODE [DROPFILE]\n"
    "       vantorra --help | --version\n"
    "One visit of one caller to the casino, run by the BBS in the folder that\n"
    "holds SETUP.VTR. NODE, the first argument, is the BBS node the caller is on.\n"
    "DROPFILE is the drop file the BBS wrote for the caller (DOOR32.SYS, DOOR.SYS\n"
    "or DORINFO1.DEF): only that user's name is accepted; where the door keeps its\n"
    "own users (vantorra-init --own-users) it is the caller, and no name is asked.\n"
    "The caller's keys come from standard input, the screen goes to standard\n"
    "output, or both go through the socket a DOOR32.SYS of type 2 hands over.\n"
    "Every end but exit code 0 and a bad flag is reported in PROG_ERR.LOG.\n";

// The column where the explanations of flags, variables and exit codes start.
constexpr size_t kHelpColumn = 25;

// The flags as --help and the manual list them; a flag with a value takes a whole number, N.
std::vector<UsageEntry> FlagUsage() {
  // The middle field is the placeholder shown after the name: "N" when the flag has a set_value
  // function, empty otherwise.
  std::vector<UsageEntry> entries;
  for (const DoorFlag& flag : kFlags) {
    entries.push_back({flag.name, flag.set_value == nullptr ? "" : "N", flag.help});
  }
  return entries;
}

// The match is exact and case counts, so "--Help" is unknown. The pointer leads into the constant
// table and stays valid for the whole run; null means no such flag.
const DoorFlag* FindFlag(std::string_view name) {
  for (const DoorFlag& flag : kFlags) {
    if (flag.name == name) return &flag;
  }
  return nullptr;
}

}  // namespace

// These three hand out views of constant tables with static storage, so a caller may keep them.
std::span<const DoorFlag> DoorFlags() { return kFlags; }
std::span<const UsageEntry> DoorVariables() { return kVariables; }
std::span<const UsageEntry> DoorExitCodes() { return kExitCodes; }

ProgramUsage DoorUsageTable() {
  // Built on the first call and kept until the program ends, so that a view of it in a returned
  // table does not dangle.
  static const std::vector<UsageEntry> flags = FlagUsage();
  return {"vantorra", flags, kVariables, kExitCodes};
}

// Goes through the words once, left to right. A wrong flag does not stop the loop: later flags
// still take effect and NODE and DROPFILE are still collected, while line.flags keeps the first
// problem only.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  std::vector<std::string_view> words;
  bool flags_ended = false;
  for (size_t i = 1; i < arguments.size(); ++i) {
    std::string_view word = arguments[i];
    // A single dash does not make a flag: "-x" is an ordinary word. After a lone "--", even
    // "--help" counts as one, which lets a drop file path begin with two dashes.
    if (flags_ended || !word.starts_with("--")) {
      words.push_back(word);
    } else if (word == "--") {
      flags_ended = true;
    } else if (const DoorFlag* flag = FindFlag(word.substr(0, word.find('=')))) {
      // The name was looked up without its "=..." part, so a flag that takes no value has to be
      // checked for one here. "--telnet=1" is reported and leaves telnet unset.
      if (flag->set_value == nullptr) {
        if (word.find('=') == std::string_view::npos) {
          flag->set(line.options);
        } else if (line.flags.ok()) {
          line.flags = Problem("the flag '" + std::string(flag->name) + "' takes no value");
        }
        continue;
      }
      // Stays empty for "--credits=" and for a flag that ends the line; Balance refuses an empty
      // word, so both are reported.
      std::string_view value;
      if (size_t equals = word.find('='); equals != std::string_view::npos) {
        value = word.substr(equals + 1);
      } else if (i + 1 < arguments.size()) {
        // Moving i on keeps the value from being read again as a word of its own: in "--credits
        // 5120 2", 5120 is the balance and 2 becomes NODE.
        value = arguments[++i];
      }
      // The setter stands first in the condition so that it runs even when an earlier flag has
      // already failed.
      if (!flag->set_value(line.options, value) && line.flags.ok()) {
        line.flags = Problem("the flag '" + std::string(flag->name) +
                             "' needs a whole number, not '" + std::string(value) + "'");
      }
    } else if (line.flags.ok()) {
      // Only this word is dropped. In "--other 3" the 3 is still collected as an ordinary word and
      // may become NODE.
      line.flags = Problem("unknown flag '" + std::string(word) + "'");
    }
  }
  // The views in words point into the caller's arguments, so the kept ones are copied. An empty
  // DROPFILE word is stored as an empty string, not as absent; ChooseNameCheck refuses every name
  // for it instead of turning to SETUP.VTR.
  if (!words.empty()) line.arguments.node = std::string(words[0]);
  if (words.size() > 1) line.arguments.drop_file = std::string(words[1]);
  return line;
}

std::string DoorUsage() {
  const ProgramUsage usage = DoorUsageTable();
  return kUsageHead + UsageList("Flags (anywhere on the line)", usage.flags, kHelpColumn) +
         UsageList("Environment", usage.variables, kHelpColumn) +
         UsageList("Exit codes", usage.exit_codes, kHelpColumn);
}

// A setting that CharsetOfSetting does not recognise counts as no setting and falls through to
// code page 437.
Charset ChooseDoorCharset(const DoorOptions& options, const Environment& environment) {
  if (options.charset) return *options.charset;
  if (std::optional<std::string> setting = environment(kUtf8Variable)) {
    if (std::optional<Charset> chosen = CharsetOfSetting(*setting)) return *chosen;
  }
  return Charset::kCp437;
}

// Problems with flags are not looked at here; a caller that wants them reads CommandLine::flags
// from ParseCommandLine.
void ReadCommandLine(Visit& visit, const std::vector<std::string>& arguments) {
  const CommandLine line = ParseCommandLine(arguments);
  // Replaces the whole structure, so the three option fields have to be copied after it, not
  // before.
  visit.arguments = line.arguments;
  visit.arguments.compact = line.options.compact;
  visit.arguments.minute_bank = line.options.minute_bank;
  visit.arguments.credits = line.options.credits;
  // Only the low 8 bits are kept: 258 becomes 2. The full text stays in visit.arguments.node,
  // which is what ChooseNameCheck reads.
  visit.NodeNumber = uint8_t(LeadingNumber(visit.arguments.node) & 0xFF);
}

}  // namespace vtr

/*
 * Holds the help of vantorra-setup as data: a fixed opening text and tables of flags, variables
 * and exit codes. PrintSetupUsage writes the opening and then the lists that UsageLists makes from
 * SetupUsageTable. Nothing here reads arguments or sets an exit code, so a change in the program's
 * behaviour has to be carried over by hand.
 */
#include "setup/setup_usage.h"

#include "platform/terminal/charset.h"

namespace vtr {

namespace {

// The second string is the word shown for a flag's argument, empty when it takes none. A "\n" in a
// description breaks the line at that place.
constexpr UsageEntry kFlags[] = {
    {kUtf8Flag, "", "draws the screens in UTF-8"},
    {kCp437Flag, "", "draws the screens in code page 437"},
    {"--export", "FILE",
     "writes the settings of SETUP.VTR to FILE as commented\ntext, one \"name = value\" a line"},
    {"--import", "FILE",
     "checks every line of such a text and writes the\nfields whose values differ back into "
     "SETUP.VTR\n(a field left out keeps its value)"},
    kHelpFlagEntry,
    kVersionFlagEntry,
};

// Ordered from the strongest to the weakest: each variable matters only where those above it leave
// the choice open.
constexpr UsageEntry kVariables[] = {
    {kUtf8Variable, "",
     "1 (on, yes, true) as --utf8, 0 (off, no, false) as\n--cp437; a flag goes first"},
    {"LC_ALL", "",
     "the locale: UTF-8 screens when its character set\nis UTF-8 (without a flag "
     "or VANTORRA_UTF8)"},
    {"LC_CTYPE", "", "the locale's character set, where LC_ALL is unset"},
    {"LANG", "", "the locale, where LC_ALL and LC_CTYPE are unset"},
};

// 0 and 1 from setup_program.h, 130 and 1 from keyboard.h; the others are the run-time errors of
// the file operations (platform/process/errors.h: DosErrorFromErrno, and setup_file.cc's short file
// and failed write).
constexpr UsageEntry kExitCodes[] = {
    {"0", "", "saved, exported or imported; --help and --version"},
    {"1", "",
     "bad arguments, no usable terminal, the terminal\nclosed, or a text that cannot be imported"},
    {"2", "", "a file is missing (SETUP.VTR, or the text of\n--import)"},
    {"3", "", "a path not found"},
    {"4", "", "too many open files"},
    {"5", "", "access denied, or another failure to open, read\nor write a file"},
    {"6", "", "a bad file handle"},
    {"100", "", "SETUP.VTR, or the door's own VTRCONFG.DAT, is\nshorter than its record"},
    {"101", "", "SETUP.VTR or VTRCONFG.DAT could not be written"},
    {"130", "", "interrupted with Ctrl-C (nothing saved)"},
};

// Printed as it stands; the blank line at its end parts it from the lists. Flags are spelled out
// here again, so a renamed one must change in both places.
constexpr const char* kHead =
    "Usage: vantorra-setup [--utf8 | --cp437]\n"
    "       vantorra-setup --help | --version | --export FILE | --import FILE\n"
    "\n"
    "The SysOp's editor for SETUP.VTR, the casino's setup record. Run it in the folder of\n"
    "the installation, on a terminal of at least 80 x 24: it edits SETUP.VTR there and\n"
    "writes it back when you leave with X (EXit). G, B, P and E open the editors of the\n"
    "games, the bank, the paths and the exchange; Esc in an editor returns to the menu.\n"
    "O opens the door's own users' settings (VTRCONFG.DAT, on a board made with\n"
    "vantorra-init --own-users): new users' file points, and the kilobytes, minutes and\n"
    "file points a day by security level; X saves them with SETUP.VTR.\n"
    "\n"
    "A save that fails is shown on the main screen: X tries again. Ctrl-C leaves without\n"
    "saving. Ctrl-L draws the screen again.\n"
    "\n";

}  // namespace

// The arrays last for the whole run, so the table may be kept after the call.
ProgramUsage SetupUsageTable() { return {"vantorra-setup", kFlags, kVariables, kExitCodes}; }

void PrintSetupUsage(std::ostream& out) { out << kHead << UsageLists(SetupUsageTable()); }

}  // namespace vtr

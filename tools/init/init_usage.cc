/*
 * Holds the help of the command as data: one table of flags, one of exit codes, and a fixed head
 * with the call forms. InitUsageTable joins the tables with the program's name, and InitUsage puts
 * the head before the lists made from them. RunInit prints the result to its output for --help and
 * to its error stream after bad arguments.
 */
#include "init/init_usage.h"

namespace vtr {

namespace {

// Help text only: the flags are parsed elsewhere, so a flag added or changed there must be changed
// here by hand. The second field names the flag's value and is empty for a flag that takes none;
// the line breaks in the third are placed by hand.
constexpr UsageEntry kFlags[] = {
    {"--demo", "",
     "also writes a demo BBS user file (USERS.DAT) and\nconfiguration (RENEGADE.DAT)"},
    {"--own-users", "",
     "for a BBS that keeps its users in a format of its\nown: the door keeps its own user file "
     "(VTRUSERS.DAT,\nempty) and configuration (VTRCONFG.DAT), and learns\neach caller from the "
     "drop file; an existing\nVTRUSERS.DAT is always kept"},
    {"--board", "PACKAGE",
     "the door folder for a BBS package (synchronet,\nenigma, mystic, wwiv, talisman, gamesrv: the "
     "door's\nown users, as --own-users, kept for that package),\nthen the text to enter in that "
     "package; user-file:\nas plain DIR"},
    {"--owner", "USER[:GROUP]",
     "gives DIR and its files to the user (and group)\nthe BBS runs doors as, folder mode 0770 and "
     "files\n0660; only root may name another user"},
    {"--sample-drop-file", "PATH",
     "writes a DOOR32.SYS of a local caller to try the\nfolder by hand: cd DIR && vantorra N PATH"},
    {"--name", "NAME", "the sample caller's name (SYSOP)"},
    {"--node", "N", "the sample drop file's node"},
    {"--minutes", "M", "the sample caller's minutes left"},
    {"--level", "L", "the sample caller's security level"},
    {"--force", "", "overwrites files that already exist"},
    kHelpFlagEntry,
    kVersionFlagEntry,
};

// The codes are strings here and must be kept equal to kInitDone, kInitRefused and
// kInitBadArguments.
constexpr UsageEntry kExitCodes[] = {
    {"0", "", "done; --help and --version"},
    {"1", "", "refused (a file exists; --owner naming another\nuser, not run as root) or failed"},
    {"2", "",
     "bad arguments (an unknown user or group among\nthem), or a path a BBS command line cannot "
     "hold\nunquoted"},
};

// --demo, --own-users and --board have separate lines because ParseArguments refuses --own-users
// together with either of the others.
constexpr const char* kHead =
    "Usage: vantorra-init [--force] [--demo] DIR\n"
    "       vantorra-init [--force] --own-users DIR\n"
    "       vantorra-init [--force] --board PACKAGE DIR\n"
    "       vantorra-init [...] --owner USER[:GROUP] DIR  (on a folder made before, with no other\n"
    "                     flag: writes nothing, only hands the folder over)\n"
    "       vantorra-init --sample-drop-file PATH [--name NAME] [--node N] [--minutes M]\n"
    "                     [--level L] [--owner USER[:GROUP]] [--force]\n"
    "       vantorra-init --help | --version\n"
    "  Writes the SETUP.VTR that comes with Vantorra into DIR.\n";

}  // namespace

ProgramUsage InitUsageTable() { return {"vantorra-init", kFlags, {}, kExitCodes}; }

std::string InitUsage() { return kHead + UsageLists(InitUsageTable()); }

}  // namespace vtr

#include "init/init_usage.h"

namespace vtr {

namespace {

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
    {"--force", "", "overwrites files that already exist"},
    kHelpFlagEntry,
    kVersionFlagEntry,
};

constexpr UsageEntry kExitCodes[] = {
    {"0", "", "done; --help and --version"},
    {"1", "", "refused (a file exists) or failed"},
    {"2", "", "bad arguments, or a path a BBS command line\ncannot hold unquoted"},
};

constexpr const char* kHead =
    "Usage: vantorra-init [--force] [--demo] DIR\n"
    "       vantorra-init [--force] --own-users DIR\n"
    "       vantorra-init [--force] --board PACKAGE DIR\n"
    "       vantorra-init --help | --version\n"
    "  Writes the SETUP.VTR that comes with Vantorra into DIR.\n";

}  // namespace

ProgramUsage InitUsageTable() { return {"vantorra-init", kFlags, {}, kExitCodes}; }

std::string InitUsage() { return kHead + UsageLists(InitUsageTable()); }

}  // namespace vtr

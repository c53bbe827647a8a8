/*
 * Keeps the help of vantorra-watch as constant tables and a head text. WatchUsageTable gives out
 * the tables, and WatchUsage puts the head before the lists made from that same result, so a new
 * entry in a table reaches both.
 */
#include "watch/watch_usage.h"

namespace vtr {

namespace {

constexpr UsageEntry kFlags[] = {
    kHelpFlagEntry,
    kVersionFlagEntry,
};

// The screen's character set comes from the locale (setlocale and nl_langinfo in main.cc).
constexpr UsageEntry kVariables[] = {
    {"LC_ALL", "",
     "the locale: the screen is drawn in UTF-8 when its\ncharacter set is UTF-8, "
     "else in code page 437"},
    {"LC_CTYPE", "", "the locale's character set, where LC_ALL is unset"},
    {"LANG", "", "the locale, where LC_ALL and LC_CTYPE are unset"},
};

// These have to agree with RunWatchProgram: a watcher that gives its place to a newer one while
// watching also ends with 0, while one turned away at the start ends with 1.
constexpr UsageEntry kExitCodes[] = {
    {"0", "",
     "watched until the visit or the watcher ended,\nor listed the nodes; --help and "
     "--version"},
    {"1", "",
     "the node cannot be watched (no door on it, or its\nfour watchers already there), standard "
     "input and\noutput are no terminal of 80 x 25, or bad\narguments (the reason goes to standard "
     "error)"},
};

// Ctrl-] is written out here but defined as kLeaveWatchKey in watch_program.h; change the two
// together.
constexpr const char* kHead =
    "Usage: vantorra-watch [NODE]\n"
    "       vantorra-watch --help | --version\n"
    "  Run in the door folder. With NODE, draws that node's local screen live, as the SysOp's\n"
    "  local screen: the title line, the status bar's row 25 and the status line the caller is\n"
    "  not sent. The keys typed here are the local keyboard's: F1-F10 and Alt-D serve the status\n"
    "  line, other keys reach the door as if typed for the caller. Ctrl-] leaves the watcher;\n"
    "  the caller notices nothing. Without NODE, lists the nodes in play with their gamblers.\n";

}  // namespace

ProgramUsage WatchUsageTable() { return {"vantorra-watch", kFlags, kVariables, kExitCodes}; }

std::string WatchUsage() { return kHead + UsageLists(WatchUsageTable()); }

}  // namespace vtr

/*
 * Builds the help text of vantorra-odds from a fixed heading and two constant tables; main prints
 * it to standard output for --help and to standard error after a bad option.
 */
#include "odds/odds_usage.h"

namespace vtr {

namespace {

// The 20000 is typed by hand and has to match the default of Options::rounds in main.cc.
constexpr UsageEntry kFlags[] = {
    {"--rounds", "N", "rounds of each bet (20000)"},
    {"--seed", "S",
     "one generator seeded with S draws everything,\nwithout the re-seeds: the same figures on "
     "every run"},
    {"--game", "NAME", "only the bets of that game, e.g. \"Stud Poker\" (in any letter case)"},
    kHelpFlagEntry,
    kVersionFlagEntry,
};

// 1 and 64 repeat kOddsRoundFailedExitCode and kOddsUsageExitCode, which main returns; change them
// together.
constexpr UsageEntry kExitCodes[] = {
    {"0", "", "every bet played; --help and --version"},
    {"1", "", "a round went otherwise than its bet foresaw"},
    {"64", "", "bad arguments, or a --game that names no game (the games are listed)"},
};

constexpr const char* kHead =
    "Usage: vantorra-odds [--rounds N] [--seed S] [--game NAME]\n"
    "       vantorra-odds --help | --version\n"
    "  Plays every kind of bet of the ten games N times with the door's own games, Red\n"
    "  chips only, each card game and poker game one fixed way, and prints the\n"
    "  return to the player (chips back per chip staked, the stake included) with its 95 %\n"
    "  confidence interval. Every draw is re-seeded from fresh entropy as the door does it.\n"
    "  The games' pauses take no time.\n";

}  // namespace

ProgramUsage OddsUsageTable() { return {"vantorra-odds", kFlags, {}, kExitCodes}; }

// kHead ends in a newline, so the lists start on a fresh line.
std::string OddsUsage() { return kHead + UsageLists(OddsUsageTable()); }

}  // namespace vtr

// vantorra-compare: plays the scripted visits on an earlier build and on the work tree's, with the
// same keys, clock and random bytes, and compares what the caller was sent and the files left.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "compare/compare_run.h"
#include "compare/visit_script.h"

namespace {

// Goes to standard output for --help, and to standard error with exit code 2 for bad arguments.
// main matches the options by hand, so a new one has to be added in both places.
constexpr const char* kUsage =
    "usage: vantorra-compare --base DIR --work DIR --runs DIR --clock-library FILE\n"
    "                        [--start SECONDS] [--seed N] [--show] [VISIT...]\n"
    "  --base, --work   the folders of the two builds' programs (vantorra, vantorra-init,\n"
    "                   vantorra-setup)\n"
    "  --runs           where the door folders and streams of every visit are kept\n"
    "  --show           play on the work build only and print the screen before each step\n"
    "  VISIT            play only the visits of these names (all by default)\n"
    "exit codes: 0 identical, 1 a difference or a visit that did not play, 2 bad arguments\n";

}  // namespace

int main(int argc, char** argv) {
  // The same moment as kDefaultStartSeconds in frozen_time.cc, 2027-03-15 10:00:00 UTC; a change
  // to one does not reach the other.
  vtr::compare::CompareSettings settings{.start_seconds = 1'805'104'800};
  bool show = false;
  std::vector<std::string> names;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // An option that takes a value matches only when another argument follows, so --runs as the
    // last word falls through to the usage text and exit code 2.
    const bool has_value = i + 1 < arguments.size();
    if (argument == "--show") {
      show = true;
    } else if (argument == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (has_value && argument == "--base") {
      settings.base_programs = arguments[++i];
    } else if (has_value && argument == "--work") {
      settings.work_programs = arguments[++i];
    } else if (has_value && argument == "--runs") {
      settings.runs = arguments[++i];
    } else if (has_value && argument == "--clock-library") {
      settings.clock_library = arguments[++i];
    } else if (has_value && argument == "--start") {
      settings.start_seconds = std::atoll(arguments[++i].c_str());
    } else if (has_value && argument == "--seed") {
      settings.seed = std::strtoull(arguments[++i].c_str(), nullptr, 10);
    } else if (!argument.empty() && argument[0] != '-') {
      names.push_back(argument);
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  // Checked after the loop, since options may come in any order. --show plays the work build
  // alone, so only a comparison needs --base.
  if (settings.work_programs.empty() || settings.runs.empty() || settings.clock_library.empty() ||
      (!show && settings.base_programs.empty())) {
    std::cerr << kUsage;
    return 2;
  }
  // The programs start in their door folders: every path is made absolute first.
  for (std::filesystem::path* path : {&settings.base_programs, &settings.work_programs,
                                      &settings.runs, &settings.clock_library}) {
    // With --show the base folder may still be empty, and it has to stay empty instead of being
    // resolved.
    if (!path->empty()) *path = std::filesystem::absolute(*path);
  }
  std::vector<vtr::compare::ScriptedVisit> visits;
  for (const vtr::compare::ScriptedVisit& visit : vtr::compare::ScriptedVisits()) {
    // Without names every visit is chosen. Otherwise the table's order holds, not the command
    // line's; a name given twice chooses its visit once, and one that matches nothing is passed
    // over while another matches.
    bool named = names.empty();
    for (const std::string& name : names) named = named || name == visit.name;
    if (named) visits.push_back(visit);
  }
  if (visits.empty()) {
    std::cerr << "vantorra-compare: no visit of these names\n";
    return 2;
  }
  // Either result becomes the exit code, so both functions have to keep to the 0 and 1 that kUsage
  // promises.
  return show ? vtr::compare::ShowVisits(visits, settings, std::cout)
              : vtr::compare::CompareBuilds(visits, settings, std::cout);
}

#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "compare/visit_script.h"

namespace vtr::compare {

struct CompareSettings {
  std::filesystem::path base_programs;  // the folder of the earlier build's programs
  std::filesystem::path work_programs;  // the folder of the work tree's programs
  std::filesystem::path runs;           // where the door folders and streams are kept
  std::filesystem::path clock_library;
  int64_t start_seconds = 0;
  uint64_t seed = 1;
};

// Plays every visit on both builds, each in a fresh door folder made by that build's own
// vantorra-init --demo at the same path, and compares the streams, exit codes and files pair by
// pair. Prints each difference and a summary line; 0 when everything is identical, 1 otherwise
// (a visit that did not play as scripted on either side included).
int CompareBuilds(const std::vector<ScriptedVisit>& visits, const CompareSettings& settings,
                  std::ostream& out);

// Plays the visits on one build only and prints the screen before each step's keys: for writing
// a new visit.
int ShowVisits(const std::vector<ScriptedVisit>& visits, const CompareSettings& settings,
               std::ostream& out);

}  // namespace vtr::compare

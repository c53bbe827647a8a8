#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "compare/visit_script.h"

namespace vtr::compare {

// How a program is started for a scripted visit: on a pseudo-terminal of 80 x 25, in `folder`,
// with the clock library loaded and an environment of its own (nothing of the player's).
struct PlayerSettings {
  std::filesystem::path program;
  std::vector<std::string> arguments;
  std::filesystem::path folder;
  std::filesystem::path clock_library;
  int64_t start_seconds = 0;  // the date and time the program's clock starts at
  uint64_t seed = 1;          // the seed of its random bytes
};

struct PlayedVisit {
  std::string stream;   // every byte the program wrote on its terminal
  int exit_code = -1;   // 128 + the signal number when a signal ended it
  std::string refusal;  // why the visit did not play as scripted; empty when it did
  size_t steps_played = 0;
  std::vector<size_t> key_offsets;  // how much of the stream had come when each step's keys went
};

// The environment every scripted program gets, and nothing else.
std::vector<std::string> PlayEnvironment(const PlayerSettings& settings, bool with_control);

// Plays the steps on the program and waits for its end.
PlayedVisit PlayVisit(const std::vector<Step>& steps, const PlayerSettings& settings);

// Runs the program without a terminal (standard output and error into `log`) and gives its exit
// code; -1 when it could not be started or did not end in time.
int RunProgram(const PlayerSettings& settings, const std::filesystem::path& log);

}  // namespace vtr::compare

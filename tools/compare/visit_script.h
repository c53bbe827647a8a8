#pragma once

#include <string>
#include <vector>

namespace vtr::compare {

// One step of a scripted visit: once the program has settled (nothing written and no key typed
// for two seconds of its own time) and `wait_for` stands on its screen, `keys` are typed. A step
// whose text does not come refuses the whole run.
struct Step {
  std::string wait_for;  // empty: no text to wait for
  std::string keys;
};

enum class Program { kDoor, kSetup };

// One run of a program on node 1 (the door) or of the setup program.
struct Session {
  Program program = Program::kDoor;
  std::vector<Step> steps;
};

// A named visit: one or more sessions, one after the other in the same door folder.
struct ScriptedVisit {
  std::string name;
  std::vector<Session> sessions;
};

// The visits `make compare` plays on both builds, in the order they are played.
const std::vector<ScriptedVisit>& ScriptedVisits();

}  // namespace vtr::compare

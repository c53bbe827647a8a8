// The scripted visits of make compare on the work tree's own programs: each plays to its end with
// every screen it waits for; a visit whose screen never comes is refused; the same seed plays the
// same, another seed deals otherwise; a build that sends other bytes is found and shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "compare/compare_run.h"
#include "compare/differences.h"
#include "compare/visit_player.h"
#include "compare/visit_script.h"
#include "scratch_folder.h"

namespace vtr::compare {
namespace {

namespace fs = std::filesystem;

const fs::path kPrograms = VANTORRA_BIN_DIR;
constexpr int64_t kStart = 1'805'104'800;  // 2027-03-15 10:00:00 UTC

CompareSettings Settings(const fs::path& runs, const fs::path& base = kPrograms) {
  return {.base_programs = base,
          .work_programs = kPrograms,
          .runs = runs,
          .clock_library = VTR_FROZEN_TIME_LIBRARY,
          .start_seconds = kStart,
          .seed = 1};
}

const ScriptedVisit& VisitNamed(const std::string& name) {
  for (const ScriptedVisit& visit : ScriptedVisits()) {
    if (visit.name == name) return visit;
  }
  throw std::runtime_error("no visit " + name);
}

// A fresh demo door folder and one session of the door in it.
PlayedVisit PlayDoor(const fs::path& folder, const std::vector<Step>& steps, uint64_t seed) {
  PlayerSettings init{.program = kPrograms / "vantorra-init",
                      .arguments = {"--demo", (folder / "door").string()},
                      .folder = folder,
                      .clock_library = VTR_FROZEN_TIME_LIBRARY,
                      .start_seconds = kStart,
                      .seed = seed};
  EXPECT_EQ(RunProgram(init, folder / "init.log"), 0);
  PlayerSettings door = init;
  door.program = kPrograms / "vantorra";
  door.arguments = {"1"};
  door.folder = folder / "door";
  return PlayVisit(steps, door);
}

class ScriptedVisitPlays : public ::testing::TestWithParam<std::string> {};

// ShowVisits plays a visit on the work build only and fails it where a step's screen did not
// come: every screen each step waits for (the menu, the game's own table and prompts) was shown.
TEST_P(ScriptedVisitPlays, ToItsEndWithEveryScreenItWaitsFor) {
  ScratchFolder runs;
  std::ostringstream out;
  EXPECT_EQ(ShowVisits({VisitNamed(GetParam())}, Settings(runs.path()), out), 0) << out.str();
  const std::string shown = out.str();
  EXPECT_EQ(shown.find("did not play as scripted"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("ended with exit code -1"), std::string::npos) << shown;
  EXPECT_NE(shown.find("ended with exit code 0"), std::string::npos) << shown;
}

std::vector<std::string> VisitNames() {
  std::vector<std::string> names;
  for (const ScriptedVisit& visit : ScriptedVisits()) names.push_back(visit.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(Visits, ScriptedVisitPlays, ::testing::ValuesIn(VisitNames()),
                         [](const auto& info) {
                           std::string name;
                           for (char c : info.param) name += std::isalnum(c) ? c : '_';
                           return name;
                         });

TEST(ScriptedVisit, IsRefusedWhereAScreenItWaitsForNeverComes) {
  ScratchFolder folder;
  PlayedVisit played = PlayDoor(folder.path(),
                                {{"Please Enter Your Name : ", "SYSOP\r"},
                                 {"A Text No Screen Shows", "C"},
                                 {"Waiting For Your Command", "\x1b"}},
                                1);
  EXPECT_EQ(played.steps_played, 1u);
  EXPECT_NE(played.refusal.find("step 2"), std::string::npos) << played.refusal;
  EXPECT_NE(played.refusal.find("\"A Text No Screen Shows\" did not appear"), std::string::npos)
      << played.refusal;
  // The menu had come: the refusal is about the missing text, not a program that never started.
  EXPECT_NE(played.stream.find("Waiting For Your Command"), std::string::npos);
}

TEST(ScriptedVisit, PlaysTheSameWithTheSameSeedAndDealsOtherwiseWithAnother) {
  const std::vector<Step>& steps = VisitNamed("black-jack").sessions.at(0).steps;
  ScratchFolder first, second, other;
  PlayedVisit one = PlayDoor(first.path(), steps, 7);
  PlayedVisit again = PlayDoor(second.path(), steps, 7);
  ASSERT_EQ(one.refusal, "");
  ASSERT_EQ(again.refusal, "");
  EXPECT_EQ(FirstDifference(one.stream, again.stream), std::nullopt);
  FolderComparison files = CompareFolders(first.path() / "door", second.path() / "door");
  EXPECT_TRUE(files.differences.empty()) << files.differences.front();
  // The visit log holds the date and time of the frozen clock, a few seconds after its start.
  EXPECT_EQ(FileBytes(first.path() / "door/VISITS.LOG").substr(0, 15), "2027-03-15 10:0");

  // Another seed deals other cards (the steps may then not fit: only the stream matters).
  PlayedVisit otherwise = PlayDoor(other.path(), steps, 8);
  EXPECT_NE(FirstDifference(one.stream, otherwise.stream), std::nullopt);
}

TEST(CompareBuilds, FindsNothingBetweenABuildAndItself) {
  ScratchFolder runs;
  std::ostringstream out;
  EXPECT_EQ(CompareBuilds({VisitNamed("bank"), VisitNamed("setup")}, Settings(runs.path()), out), 0)
      << out.str();
  EXPECT_NE(out.str().find("2 streams, 11 files: identical\n"), std::string::npos) << out.str();
}

TEST(CompareBuilds, ShowsTheScreensWhereABuildSendsOtherBytes) {
  // A "base" whose door sends every glyph in UTF-8: the same visit, other bytes, the same files.
  ScratchFolder runs, base;
  for (const char* program : {"vantorra-init", "vantorra-setup"}) {
    fs::create_symlink(kPrograms / program, base.path() / program);
  }
  const fs::path door = base.path() / "vantorra";
  std::ofstream(door) << "#!/bin/sh\nexec '" << (kPrograms / "vantorra").string()
                      << "' --utf8 \"$@\"\n";
  fs::permissions(door, fs::perms::owner_all);

  std::ostringstream out;
  EXPECT_EQ(CompareBuilds({VisitNamed("bank")}, Settings(runs.path(), base.path()), out), 1);
  const std::string shown = out.str();
  EXPECT_NE(shown.find("visit \"bank\": differs"), std::string::npos) << shown;
  EXPECT_NE(shown.find("base screen once byte"), std::string::npos) << shown;
  EXPECT_NE(shown.find("work screen once byte"), std::string::npos) << shown;
  EXPECT_NE(shown.find("1 stream, 8 files: 1 stream and 0 files differ\n"), std::string::npos)
      << shown;
}

}  // namespace
}  // namespace vtr::compare

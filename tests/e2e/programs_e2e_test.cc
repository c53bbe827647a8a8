#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>

#include "support/pipe_runner.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;

const std::string kDoor = std::string(VANTORRA_BIN_DIR) + "/vantorra";
const std::string kOdds = std::string(VANTORRA_BIN_DIR) + "/vantorra-odds";

// --help and --version answer at once, whatever folder the door is started in, and touch nothing.
TEST(ProgramsEndToEnd, TheDoorAnswersHelpAndVersionWithoutAVisit) {
  TempDir dir;
  PtySession help = PtySession::Start(kDoor, {"--help"}, dir.path());
  EXPECT_TRUE(help.WaitForOutput("Usage: vantorra NODE", 5s));
  EXPECT_TRUE(help.WaitForOutput("NODE, the first argument, is the BBS node", 5s));
  EXPECT_EQ(help.Wait(5s), 0);

  PtySession version = PtySession::Start(kDoor, {"--version"}, dir.path());
  EXPECT_TRUE(version.WaitForOutput("vantorra (Vantorra) 1.00", 5s));
  EXPECT_EQ(version.Wait(5s), 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The odds tool plays the bets of the game it is asked for and prints one line for each: the
// rounds, the return and its interval; a game it does not know is a usage error.
TEST(ProgramsEndToEnd, TheOddsToolPrintsTheReturnOfAGamesBets) {
  TempDir dir;
  PipeSession odds = PipeSession::Start(
      kOdds, {"--game", "Draw Poker", "--rounds", "200", "--seed", "5"}, dir.path());
  EXPECT_EQ(odds.Wait(30s), 0);
  const std::regex line(
      R"(\nDraw Poker +standing pat +200 +(\d\.\d{3}) +(\d\.\d{3}) - (\d\.\d{3})\n)");
  std::smatch figures;
  ASSERT_TRUE(std::regex_search(odds.output(), figures, line)) << odds.output();
  EXPECT_LE(std::stod(figures[2]), std::stod(figures[1]));
  EXPECT_LE(std::stod(figures[1]), std::stod(figures[3]));
  EXPECT_EQ(odds.output().find("Roulette"), std::string::npos);

  // A game's name in any letter case is that game.
  PipeSession lower = PipeSession::Start(
      kOdds, {"--game", "draw poker", "--rounds", "50", "--seed", "5"}, dir.path());
  EXPECT_EQ(lower.Wait(30s), 0);
  EXPECT_NE(lower.output().find("\nDraw Poker "), std::string::npos) << lower.output();

  // A word that names no game is a usage error that lists the games there are.
  PipeSession unknown = PipeSession::Start(
      "/bin/sh", {"-c", std::string(kOdds) + " --game Baccarat 2>&1; echo \"exit $?\""},
      dir.path());
  EXPECT_EQ(unknown.Wait(10s), 0);
  EXPECT_NE(unknown.output().find("no game is called Baccarat"), std::string::npos);
  EXPECT_NE(unknown.output().find("  Roulette\n"), std::string::npos) << unknown.output();
  EXPECT_NE(unknown.output().find("  Black Jack\n"), std::string::npos);
  EXPECT_NE(unknown.output().find("exit 64"), std::string::npos);
  PipeSession bad_count = PipeSession::Start(kOdds, {"--rounds", "many"}, dir.path());
  EXPECT_EQ(bad_count.Wait(10s), 64);
}

}  // namespace
}  // namespace vtr::testing

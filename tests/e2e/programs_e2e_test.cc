#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/pty_runner.h"
#include "support/temp_dir.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;

const std::string kDoor = std::string(VANTORRA_BIN_DIR) + "/vantorra";

// --help and --version answer at once, whatever folder the door is started in, and touch nothing.
TEST(ProgramsEndToEnd, TheDoorAnswersHelpAndVersionWithoutAVisit) {
  TempDir dir;
  PtySession help = PtySession::Start(kDoor, {"--help"}, dir.path());
  EXPECT_TRUE(help.WaitForOutput("Usage: vantorra [--local | --remote] NODE", 5s));
  EXPECT_TRUE(help.WaitForOutput("NODE, the first argument, is the BBS node", 5s));
  EXPECT_EQ(help.Wait(5s), 0);

  PtySession version = PtySession::Start(kDoor, {"--version"}, dir.path());
  EXPECT_TRUE(version.WaitForOutput("vantorra (Vantorra) 1.00", 5s));
  EXPECT_EQ(version.Wait(5s), 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace vtr::testing

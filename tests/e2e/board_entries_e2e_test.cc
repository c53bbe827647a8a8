// The entries `vantorra-init --board PACKAGE` prints, run as the package runs them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/bbs_records.h"
#include "support/drop_files.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;

const std::string kInit = std::string(VANTORRA_BIN_DIR) + "/vantorra-init";
constexpr const char* kMenu = "Waiting For Your Command";

// The value of `key: "VALUE"` in the printed entry.
std::string QuotedValue(const std::string& entry, const std::string& key) {
  const std::string opening = key + ": \"";
  size_t at = entry.find(opening);
  if (at == std::string::npos) return {};
  at += opening.size();
  return entry.substr(at, entry.find('"', at) - at);
}

// The quoted words of the printed `args: [ ... ]`.
std::vector<std::string> Args(const std::string& entry) {
  std::vector<std::string> args;
  const size_t start = entry.find("args: [");
  const size_t end = entry.find(']', start);
  for (size_t at = entry.find('"', start); at < end; at = entry.find('"', at + 1)) {
    const size_t close = entry.find('"', at + 1);
    args.push_back(entry.substr(at + 1, close - at - 1));
    at = close;
  }
  return args;
}

// ENiGMA½ runs cmd with args in cwd on a pseudo-terminal, {node} and {dropFilePath} filled in
// (NuSkooler/enigma-bbs core/door.js), after writing DOOR.SYS as core/dropfile.js does: 52 lines,
// 256 minutes on line 19 and the alias on line 36. The caller reaches the casino's menu with no
// name asked and leaves through it.
TEST(BoardEntriesEndToEnd, TheEnigmaEntryRunsTheDoorAsEnigmaDoes) {
  TempDir dir;
  const std::filesystem::path casino = dir / "casino";
  PtySession init = PtySession::Start(kInit, {"--board", "enigma", casino.string()}, dir.path());
  ASSERT_EQ(init.Wait(10s), 0) << init.output();
  std::string entry;
  for (char c : init.output()) {
    if (c != '\r') entry += c;
  }
  const std::string cmd = QuotedValue(entry, "cmd");
  const std::string cwd = QuotedValue(entry, "cwd");
  std::vector<std::string> args = Args(entry);
  ASSERT_TRUE(std::filesystem::exists(cmd)) << entry;
  ASSERT_EQ(args.size(), 3u) << entry;

  const std::filesystem::path drop_file = dir / "drop/node2/DOOR.SYS";
  std::filesystem::create_directories(drop_file.parent_path());
  const std::string text = DoorSysText(
      {.first_name = "Ann", .last_name = "Example", .handle = "Nightowl", .minutes_left = "256"},
      "\r\n");
  WriteFileBytes(drop_file, {text.begin(), text.end()});
  for (std::string& arg : args) {
    if (arg == "{node}") arg = "2";
    if (arg == "{dropFilePath}") arg = drop_file.string();
  }

  PtySession door = PtySession::Start(cmd, args, cwd);
  ASSERT_TRUE(door.WaitForOutput(kMenu, 15s)) << door.output();
  ASSERT_TRUE(door.Send("\x1b"));
  EXPECT_TRUE(door.WaitForOutput("Returning to ", 10s)) << door.output();
  EXPECT_EQ(door.Wait(10s), 0);
  std::vector<BbsUserRecord> users = BbsUserRecords(ReadFileBytes(casino / "VTRUSERS.DAT"));
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].Name, "NIGHTOWL");
  EXPECT_TRUE(std::filesystem::exists(casino / "vantorra-stderr.log")) << "run through the wrapper";
}

}  // namespace
}  // namespace vtr::testing

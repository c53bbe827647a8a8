// The real door traced by strace: what a visit that changes nothing writes to the casino's and
// the BBS's files, and how often it waits for the disk. Two files get their line whatever the
// visit: today's list (written and waited for) and the visit log (written).
#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/bbs_records.h"
#include "common/records.h"
#include "support/door_steps.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;

// strace from the PATH (tools/install-deps.sh installs it).
std::optional<std::filesystem::path> Strace() {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path == nullptr ? "/usr/bin:/bin" : path);
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::filesystem::path program = std::filesystem::path(folder) / "strace";
    if (!folder.empty() && std::filesystem::exists(program)) return program;
  }
  return std::nullopt;
}

// BOB, known to the casino and last seen today: no daily reset, interest or gift at login.
void InstallBoard(const std::filesystem::path& dir) {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  auto setup = Encode(TestSetup());
  WriteFileBytes(dir / "SETUP.VTR", {setup.begin(), setup.end()});
  WriteFileBytes(dir / "RENEGADE.DAT", RecordBytes(std::vector<BbsConfigRecord>{TestConfig(1000)}));
  WriteFileBytes(dir / "USERS.DAT", RecordBytes(std::vector<BbsUserRecord>{
                                        TestUser("ANN", 100, 50, 0, 10, "xx-xx-xx"),
                                        TestUser("BOB", 100, 50, 0, 10, "xx-xx-xx")}));
  std::vector<GamblerRecord> gamblers(2);
  gamblers[0].Name = "ANN";
  gamblers[1].Name = "BOB";
  for (GamblerRecord& gambler : gamblers) {
    gambler.LastMonth = uint16_t(local.tm_mon + 1);
    gambler.LastDay = uint16_t(local.tm_mday);
  }
  WriteFileBytes(dir / "GAMBLERS.VTR", RecordBytes(gamblers));
}

struct FileCalls {
  int writes = 0;
  int syncs = 0;
};

// The write and sync calls of the trace on files of the board's folder, by file name. strace -y
// names each descriptor's file: "write(5</board/TGAMBLER.VTR>, ...".
std::map<std::string, FileCalls> CallsOnBoardFiles(const std::filesystem::path& trace,
                                                   const std::filesystem::path& board) {
  std::map<std::string, FileCalls> calls;
  const std::vector<uint8_t> bytes = ReadFileBytes(trace);
  std::stringstream lines(std::string(bytes.begin(), bytes.end()));
  const std::string folder = "<" + board.string() + "/";
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(folder);
    if (at == std::string::npos) continue;
    const size_t name_at = at + folder.size();
    const std::string name = line.substr(name_at, line.find('>', name_at) - name_at);
    // "PID call(...": the call's name ends in "write", "writev" or "sync".
    const size_t name_start = line.find(' ') + 1;
    const std::string call = line.substr(name_start, line.find('(') - name_start);
    if (call.find("write") != std::string::npos) ++calls[name].writes;
    if (call.find("sync") != std::string::npos) ++calls[name].syncs;
  }
  return calls;
}

TEST(DiskCallsEndToEnd, ASameDayVisitThatChangesNothingWritesOnlyItsLines) {
  const std::optional<std::filesystem::path> strace = Strace();
  if (!strace) GTEST_SKIP() << "strace is not installed (tools/install-deps.sh installs it)";
  TempDir board;
  InstallBoard(board.path());
  const DoorSteps visit = {
      {"", "Please Enter Your Name : "}, {"BOB\r", kWaitingText}, {"\x1b", kGoodbyeText}};
  {
    // The node's first visit lays out its slot of the journal.
    PtySession first = PtySession::Start(kDoorProgram, {"1"}, board.path());
    PlaySteps(first, visit);
    ASSERT_EQ(first.Wait(30s), 0);
  }
  const std::vector<uint8_t> gamblers = ReadFileBytes(board.path() / "GAMBLERS.VTR");
  const std::vector<uint8_t> users = ReadFileBytes(board.path() / "USERS.DAT");

  const std::filesystem::path trace = board.path() / "visit.trace";
  PtySession traced =
      PtySession::Start(strace->string(),
                        {"-f", "-y", "-e", "trace=write,pwrite64,writev,pwritev,fsync,fdatasync",
                         "-o", trace.string(), kDoorProgram, "1"},
                        board.path(),
                        // LeakSanitizer cannot run under strace; a sanitizer build leaves it off.
                        {"ASAN_OPTIONS=detect_leaks=0"});
  PlaySteps(traced, visit);
  ASSERT_EQ(traced.Wait(30s), 0);

  std::map<std::string, FileCalls> calls = CallsOnBoardFiles(trace, board.path());
  for (const auto& [name, counted] : calls) {
    if (name == "TGAMBLER.VTR" || name == "VISITS.LOG") continue;
    EXPECT_EQ(counted.writes, 0) << name;
    EXPECT_EQ(counted.syncs, 0) << name;
  }
  EXPECT_EQ(calls["TGAMBLER.VTR"].writes, 1) << "the visit's line of today's list";
  EXPECT_EQ(calls["TGAMBLER.VTR"].syncs, 1);
  EXPECT_EQ(calls["VISITS.LOG"].writes, 1) << "the visit's line of the log";
  EXPECT_EQ(calls["VISITS.LOG"].syncs, 0);
  EXPECT_EQ(calls["JOURNAL.VTR"].writes, 0);
  EXPECT_EQ(ReadFileBytes(board.path() / "TGAMBLER.VTR").size(), 2 * TodayRecord::kSize);
  EXPECT_EQ(ReadFileBytes(board.path() / "GAMBLERS.VTR"), gamblers);
  EXPECT_EQ(ReadFileBytes(board.path() / "USERS.DAT"), users);
}

}  // namespace
}  // namespace vtr::testing

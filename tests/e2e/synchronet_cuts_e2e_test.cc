// The real door on a Synchronet board killed just before each write, sync and rename of its
// login, a gift and its leave: MODUSER.DAT as found after the kill, applied as Synchronet applies
// it, and the next start's recovery leave the caller's minute bank and the casino's records in
// agreement, but for the one moment the README names, and there never to the caller's gain.
#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/bbs_records.h"
#include "common/own_users.h"
#include "common/records.h"
#include "support/door_steps.h"
#include "support/drop_files.h"
#include "support/pty_runner.h"
#include "support/synchronet_user.h"
#include "support/temp_dir.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;

// A run that gets further than this many writes, syncs and renames has passed every commit.
constexpr int kCutPoints = 70;
constexpr int64_t kMinuteBank = 60;

DateTime Today() {
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return {.year = local.tm_year + 1900, .month = local.tm_mon + 1, .day = local.tm_mday};
}

// Each user with the board's own record number, as Synchronet writes it on line 5.
void WriteDropFile(const std::filesystem::path& folder, const std::string& handle,
                   const std::string& user_number) {
  std::filesystem::create_directories(folder);
  const std::string text = Door32SysText({.first_name = "Caller",
                                          .last_name = handle,
                                          .handle = handle,
                                          .security_level = "50",
                                          .minutes_left = "45",
                                          .software = "Synchronet 3.22a",
                                          .user_number = user_number},
                                         "\r\n");
  WriteFileBytes(folder / "DOOR32.SYS", {text.begin(), text.end()});
}

// MARY LOU owes 10 minutes and holds 40 in the bank, PETE nothing; nobody is due a daily reset,
// interest or a birthday gift today.
void InstallBoard(const std::filesystem::path& dir) {
  const DateTime today = Today();
  SetupRecord setup = TestSetup();
  setup.BbsUserPath = "VTRUSERS.DAT";
  setup.BbsConfigPath = "VTRCONFG.DAT";
  setup.ChipRate = {1, 1, 1};
  auto setup_bytes = Encode(setup);
  WriteFileBytes(dir / "SETUP.VTR", {setup_bytes.begin(), setup_bytes.end()});
  BbsConfigRecord config = TestConfig(1000);
  WriteOwnUsersConfig(config, {"VTRUSERS.DAT", 0, BoardPackage::kSynchronet, std::nullopt});
  WriteFileBytes(dir / "VTRCONFG.DAT", RecordBytes(std::vector<BbsConfigRecord>{config}));
  std::vector<BbsUserRecord> users;
  std::vector<GamblerRecord> gamblers;
  for (const char* name : {"MARY LOU", "PETE"}) {
    BbsUserRecord user = TestUser(name, 45, 0, 0, 50, "xx-xx-xx");
    SetOwnUserDay(user, DayNumber(today));
    users.push_back(user);
    GamblerRecord gambler;
    gambler.Name = name;
    gambler.LastMonth = uint16_t(today.month);
    gambler.LastDay = uint16_t(today.day);
    gamblers.push_back(gambler);
  }
  gamblers[0].Loan[kRed] = 10;
  gamblers[0].Account[kRed] = 40;
  WriteFileBytes(dir / "VTRUSERS.DAT", RecordBytes(users));
  WriteFileBytes(dir / "GAMBLERS.VTR", RecordBytes(gamblers));
  WriteDropFile(dir / "node3", "Mary Lou", "1");
  WriteDropFile(dir / "node2", "Pete", "2");
}

// The minute bank once Synchronet has applied the MODUSER.DAT a cut left (none: unchanged).
int64_t MinuteBankAfter(const std::filesystem::path& file) {
  SynchronetUser user{.min = kMinuteBank};
  if (!std::filesystem::exists(file)) return kMinuteBank;
  std::vector<uint8_t> bytes = ReadFileBytes(file);
  EXPECT_TRUE(ApplyModUser(user, std::string(bytes.begin(), bytes.end())));
  return int64_t(user.min);
}

// The minutes of MARY LOU and PETE: the minute bank and what the casino holds, less the debt.
int64_t CasinoMinutes(const std::filesystem::path& dir) {
  std::vector<uint8_t> bytes = ReadFileBytes(dir / "GAMBLERS.VTR");
  EXPECT_EQ(bytes.size(), 2 * GamblerRecord::kSize) << "whole records only";
  if (bytes.size() != 2 * GamblerRecord::kSize) return 0;
  int64_t held = 0;
  for (const GamblerRecord& gambler : GamblerRecords(bytes)) {
    held += int64_t{gambler.Account[kRed]} - gambler.Loan[kRed];
  }
  return held;
}

std::vector<std::string> Environment(int kill_at) {
  return {"LD_PRELOAD=" + std::string(VTR_KILL_AT_CALL_LIBRARY),
          "VTR_KILL_AT=" + std::to_string(kill_at),
          "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
}

PtySession StartDoor(const std::filesystem::path& dir, const std::string& node,
                     std::vector<std::string> environment = {}) {
  return PtySession::Start(kDoorProgram,
                           {"--minute-bank", std::to_string(kMinuteBank), "--credits", "102400",
                            node, (dir / ("node" + node) / "DOOR32.SYS").string()},
                           dir, environment);
}

// The login repays the debt from the minute bank, 20 minutes are deposited, 10 of them turned
// into chips, 15 given to PETE (the gift counts the chips back into the minute bank), and the
// leave commits the rest: three commits, each with its hand-back.
TEST(SynchronetCutsEndToEnd, EveryCutAgreesWithTheBoardButAtTheNamedMoment) {
  const DoorSteps visit = {{"", kWaitingText},
                           {"Q", "Please Enter Amount"},
                           {"20\r", kWaitingText},
                           {"7", "Please Enter Amount"},
                           {"10\r", kWaitingText},
                           {"1", "Please Enter User Name : "},
                           {"PETE\r", "Please Enter Amount"},
                           {"15\r", kWaitingText},
                           {"\x1b", "Returning to "}};
  std::vector<std::unique_ptr<TempDir>> boards;
  std::vector<std::unique_ptr<PtySession>> doors;
  for (int cut = 1; cut <= kCutPoints; ++cut) {
    boards.push_back(std::make_unique<TempDir>());
    InstallBoard(boards.back()->path());
    doors.push_back(
        std::make_unique<PtySession>(StartDoor(boards.back()->path(), "3", Environment(cut))));
  }
  std::vector<int> ends(doors.size());
  std::vector<std::thread> players;
  for (size_t i = 0; i < doors.size(); ++i) {
    players.emplace_back([&, i] {
      PlaySteps(*doors[i], visit);
      ends[i] = doors[i]->Wait(30s);
    });
  }
  for (std::thread& player : players) player.join();
  EXPECT_EQ(ends.back(), 0) << "the last cut comes after the visit's last write";
  EXPECT_EQ(ends.front(), 128 + SIGKILL);

  // Synchronet applies what it finds and removes it; then PETE's visit on node 2 is the next
  // start, which finishes what the killed node left.
  std::vector<int64_t> banks(boards.size());
  for (size_t i = 0; i < boards.size(); ++i) {
    const std::filesystem::path file = boards[i]->path() / "node3/MODUSER.DAT";
    banks[i] = MinuteBankAfter(file);
    std::filesystem::remove(file);
  }
  std::vector<int> next_ends(boards.size());
  players.clear();
  for (size_t i = 0; i < boards.size(); ++i) {
    players.emplace_back([&, i] {
      PtySession next = StartDoor(boards[i]->path(), "2");
      PlaySteps(next, {{"", kWaitingText}, {"\x1b", "Returning to "}});
      next_ends[i] = next.Wait(30s);
    });
  }
  for (std::thread& player : players) player.join();

  const int64_t start = kMinuteBank + 40 - 10;
  int losses = 0;
  for (int cut = 1; cut <= kCutPoints; ++cut) {
    SCOPED_TRACE("killed before write, sync or rename " + std::to_string(cut));
    const std::filesystem::path dir = boards[cut - 1]->path();
    EXPECT_EQ(next_ends[cut - 1], 0);
    const int64_t total = banks[cut - 1] + CasinoMinutes(dir);
    EXPECT_LE(total, start) << "the caller never gains";
    if (total < start) ++losses;
  }
  EXPECT_LE(losses, 3) << "only the moment between a rename and the entry's next write, once a "
                          "commit";
}

}  // namespace
}  // namespace vtr::testing

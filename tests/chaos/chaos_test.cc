// `make chaos`: round after round, 5 to 8 nodes of one board run the real door at once for random
// gamblers (the same one on two nodes among them) doing random bank business, and random nodes
// are killed with SIGKILL at random moments. After every round one more visit finishes what the
// killed nodes left, and the board must hold every minute, file point and kilobyte it held at
// the start: credits plus accounts less loans, summed over the gamblers, no torn record, nothing
// left in the journal. Some nodes are killed at a random moment, others just before a random
// write or sync of a file (the preloaded tests/kill_at_call), which lands inside commits.
// VTR_CHAOS_SEED and VTR_CHAOS_ROUNDS choose the campaign; the same seed
// plays the same gamblers, keys and kill points again. A second campaign plays a Synchronet board
// whose users the door keeps itself: each node's MODUSER.DAT, as the node leaves it however it
// ends, is applied to its gambler's minute bank and credits as Synchronet applies it, and the
// minute banks, credits and file points with the casino's holdings must add up.
#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/bbs_records.h"
#include "common/own_users.h"
#include "common/records.h"
#include "store/journal.h"
#include "support/door_steps.h"
#include "support/drop_files.h"
#include "support/pty_runner.h"
#include "support/synchronet_user.h"
#include "support/temp_dir.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kGamblers = 6;

std::string GamblerName(int gambler) { return "GAMBLER " + std::to_string(gambler + 1); }

long EnvironmentNumber(const char* name, long otherwise) {
  const char* value = std::getenv(name);
  return value == nullptr ? otherwise : std::atol(value);
}

// Every gambler starts a campaign with 50 of each colour in the bank, due no daily reset.
GamblerRecord ChaosGambler(int gambler, const tm& local) {
  GamblerRecord record;
  record.Name = GamblerName(gambler);
  record.Account = {50, 50, 50};
  record.LastMonth = uint16_t(local.tm_mon + 1);
  record.LastDay = uint16_t(local.tm_mday);
  return record;
}

void InstallBoard(const std::filesystem::path& dir) {
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  auto setup = Encode(TestSetup());
  WriteFileBytes(dir / "SETUP.VTR", {setup.begin(), setup.end()});
  WriteFileBytes(dir / "RENEGADE.DAT", RecordBytes(std::vector<BbsConfigRecord>{TestConfig(2000)}));
  std::vector<BbsUserRecord> users;
  std::vector<GamblerRecord> gamblers;
  for (int i = 0; i < kGamblers; ++i) {
    users.push_back(TestUser(GamblerName(i), 300, 300, 500, 10, "xx-xx-xx"));
    gamblers.push_back(ChaosGambler(i, local));
  }
  WriteFileBytes(dir / "USERS.DAT", RecordBytes(users));
  WriteFileBytes(dir / "GAMBLERS.VTR", RecordBytes(gamblers));
}

// Per colour, what the board holds: credits (minutes left, file points, kilobytes left to
// download) plus accounts less loans, over every gambler.
ByColour<int64_t> BoardHoldings(const std::filesystem::path& dir) {
  std::vector<uint8_t> user_bytes = ReadFileBytes(dir / "USERS.DAT");
  std::vector<uint8_t> gambler_bytes = ReadFileBytes(dir / "GAMBLERS.VTR");
  EXPECT_EQ(user_bytes.size(), kGamblers * BbsUserRecord::kSize) << "no torn user record";
  EXPECT_EQ(gambler_bytes.size(), kGamblers * GamblerRecord::kSize) << "no torn gambler record";
  ByColour<int64_t> holdings{};
  for (const BbsUserRecord& user : BbsUserRecords(user_bytes)) {
    holdings[kRed] += user.TimeLeft;
    holdings[kBlue] += user.FilePoints;
    holdings[kGreen] -= user.DownloadedKbToday;
  }
  for (const GamblerRecord& gambler : GamblerRecords(gambler_bytes)) {
    for (int colour = 0; colour < kColours; ++colour) {
      holdings[colour] += int64_t{gambler.Account[colour]} - gambler.Loan[colour];
    }
  }
  return holdings;
}

// The commits the journal holds unfinished.
int UnfinishedCommits(const std::filesystem::path& dir) {
  std::vector<uint8_t> bytes = ReadFileBytes(dir / "JOURNAL.VTR");
  constexpr size_t kSlot = 16 * 1024;
  int unfinished = 0;
  for (size_t at = 0; at < bytes.size(); at += kSlot) {
    std::span<const uint8_t> slot(bytes.data() + at, std::min(kSlot, bytes.size() - at));
    if (DecodeJournalEntry(slot)) ++unfinished;
  }
  return unfinished;
}

// One node's part in a round: who comes in, the bank business, and where it is killed.
struct NodePlan {
  int node;
  std::string gambler;
  std::vector<DoorSteps> business;  // one bank command each, then leaving
  int kill_after = -1;              // killed this long (ms) after the start of that command
  size_t kill_at = 0;
  int kill_at_call = 0;  // or else killed just before this write or sync of a file (from 1)
};

DoorSteps BankCommand(std::mt19937& random, const std::string& gambler) {
  const std::string amount = std::to_string(std::uniform_int_distribution<>(1, 20)(random)) + "\r";
  const std::string recipient =
      GamblerName(std::uniform_int_distribution<>(0, kGamblers - 1)(random));
  // Chips bought and held go back to credits whole (nothing is played with them), so they too
  // must add up however the node ends.
  switch (std::uniform_int_distribution<>(0, 8)(random)) {
    case 0:
      return {{"Q", "Please Enter Amount"}, {amount, kWaitingText}};  // deposit minutes
    case 1:
      return {{"T", "Please Enter Amount"}, {amount, kWaitingText}};  // withdraw minutes
    case 2:
      return {{"R", "Please Enter Amount"}, {amount, kWaitingText}};  // deposit file points
    case 3:
      return {{"V", "Please Enter Amount"}, {amount, kWaitingText}};  // withdraw kilobytes
    case 4:
      if (recipient == gambler)
        return {{"1", "Please Enter User Name : "}, {recipient + "\r", kWaitingText}};
      return {{"1", "Please Enter User Name : "},
              {recipient + "\r", "Please Enter Amount"},
              {amount, kWaitingText}};  // give minutes
    case 5:
      if (recipient == gambler)
        return {{"3", "Please Enter User Name : "}, {recipient + "\r", kWaitingText}};
      return {{"3", "Please Enter User Name : "},
              {recipient + "\r", "Please Enter Amount"},
              {amount, kWaitingText}};  // give file points
    case 6:
      return {{"7", "Please Enter Amount"}, {amount, kWaitingText}};  // minutes into chips
    case 7:
      return {{"9", "Please Enter Amount"}, {amount, kWaitingText}};  // file points into chips
    default:
      return {{"#", "Please Enter Amount"}, {amount, kWaitingText}};  // borrow minutes
  }
}

std::vector<NodePlan> PlanRound(std::mt19937& random) {
  std::vector<NodePlan> plans;
  const int nodes = std::uniform_int_distribution<>(5, 8)(random);
  for (int node = 1; node <= nodes; ++node) {
    NodePlan plan;
    plan.node = node;
    plan.gambler = GamblerName(std::uniform_int_distribution<>(0, kGamblers - 1)(random));
    const int commands = std::uniform_int_distribution<>(1, 3)(random);
    for (int i = 0; i < commands; ++i) plan.business.push_back(BankCommand(random, plan.gambler));
    plan.business.push_back({{"\x1b", kGoodbyeText}});
    // One node in five is killed at a moment, one in two at a write or sync.
    const int fate = std::uniform_int_distribution<>(0, 9)(random);
    if (fate < 2) {
      plan.kill_at = std::uniform_int_distribution<size_t>(0, plan.business.size() - 1)(random);
      plan.kill_after = std::uniform_int_distribution<>(0, 2500)(random);
    } else if (fate < 7) {
      plan.kill_at_call = std::uniform_int_distribution<>(1, 25)(random);
    }
    plans.push_back(plan);
  }
  return plans;
}

std::vector<std::string> KillEnvironment(const NodePlan& plan) {
  if (plan.kill_at_call <= 0) return {};
  return {"LD_PRELOAD=" + std::string(VTR_KILL_AT_CALL_LIBRARY),
          "VTR_KILL_AT=" + std::to_string(plan.kill_at_call),
          "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
}

// A refused command ends on the waiting text too, so every step waits for what may not come only
// within its bound; whatever the door did, the board must add up. `arrival`: what comes in.
void PlayNode(PtySession door, const NodePlan& plan, const DoorSteps& arrival) {
  if (!PlaySteps(door, arrival)) {
    door.Wait(30s);  // refused (in play on another node), or killed while coming in
    return;
  }
  for (size_t i = 0; i < plan.business.size(); ++i) {
    if (plan.kill_after >= 0 && i == plan.kill_at) {
      // The command is typed as far as it gets before the moment of the kill.
      const auto kill_at =
          std::chrono::steady_clock::now() + std::chrono::milliseconds(plan.kill_after);
      for (const auto& [keys, answer] : plan.business[i]) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            kill_at - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !door.TrySend(keys)) break;
        door.WaitForOutput(answer, left);
      }
      std::this_thread::sleep_until(kill_at);
      door.Signal(SIGKILL);
      break;
    }
    for (const auto& [keys, answer] : plan.business[i]) {
      if (!door.TrySend(keys)) break;
      door.WaitForOutput(answer, 5s);
    }
  }
  door.Wait(30s);
}

TEST(Chaos, EveryCreditSurvivesRandomKillsOnManyNodes) {
  const long seed = EnvironmentNumber("VTR_CHAOS_SEED", 1);
  const long rounds = EnvironmentNumber("VTR_CHAOS_ROUNDS", 12);
  std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
  TempDir dir;
  InstallBoard(dir.path());
  const ByColour<int64_t> start = BoardHoldings(dir.path());
  int killed = 0;
  int left_unfinished = 0;
  for (long round = 1; round <= rounds; ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
    std::vector<NodePlan> plans = PlanRound(random);
    std::vector<std::thread> nodes;
    for (const NodePlan& plan : plans) {
      if (plan.kill_after >= 0 || plan.kill_at_call > 0) ++killed;
      nodes.emplace_back([&dir, plan] {
        PlayNode(PtySession::Start(kDoorProgram, {std::to_string(plan.node)}, dir.path(),
                                   KillEnvironment(plan)),
                 plan, {{"", "Please Enter Your Name : "}, {plan.gambler + "\r", kWaitingText}});
      });
    }
    for (std::thread& node : nodes) node.join();
    left_unfinished += UnfinishedCommits(dir.path());

    PtySession next = PtySession::Start(kDoorProgram, {"9"}, dir.path());
    EXPECT_TRUE(PlaySteps(next, {{"", "Please Enter Your Name : "},
                                 {GamblerName(0) + "\r", kWaitingText},
                                 {"\x1b", kGoodbyeText}}));
    EXPECT_EQ(next.Wait(30s), 0);
    EXPECT_EQ(BoardHoldings(dir.path()), start);
    EXPECT_EQ(UnfinishedCommits(dir.path()), 0) << "every unfinished commit finished";
  }
  std::printf(
      "chaos: seed %ld, %ld rounds, %d nodes to be killed (at a moment or at a write), %d commits "
      "left unfinished and finished by the next start\n",
      seed, rounds, killed, left_unfinished);
}

// Each node's MODUSER.DAT, as the node left it, applied to its caller and removed, as Synchronet
// does when the door's process ends.
void ApplyModUser(SynchronetUser& user, const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return;
  std::vector<uint8_t> bytes = ReadFileBytes(file);
  std::filesystem::remove(file);
  EXPECT_TRUE(ApplyModUser(user, std::string(bytes.begin(), bytes.end())));
}

void InstallSynchronetBoard(const std::filesystem::path& dir) {
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  SetupRecord setup = TestSetup();
  setup.BbsUserPath = "VTRUSERS.DAT";
  setup.BbsConfigPath = "VTRCONFG.DAT";
  auto setup_bytes = Encode(setup);
  WriteFileBytes(dir / "SETUP.VTR", {setup_bytes.begin(), setup_bytes.end()});
  BbsConfigRecord config = TestConfig(2000);
  WriteOwnUsersConfig(config, {"VTRUSERS.DAT", 0, BoardPackage::kSynchronet, std::nullopt});
  WriteFileBytes(dir / "VTRCONFG.DAT", RecordBytes(std::vector<BbsConfigRecord>{config}));
  std::vector<BbsUserRecord> users;
  std::vector<GamblerRecord> gamblers;
  for (int i = 0; i < kGamblers; ++i) {
    BbsUserRecord user = TestUser(GamblerName(i), 45, 300, 0, 10, "xx-xx-xx");
    SetOwnUserDay(
        user, uint32_t((local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday));
    users.push_back(user);
    gamblers.push_back(ChaosGambler(i, local));
  }
  WriteFileBytes(dir / "VTRUSERS.DAT", RecordBytes(users));
  WriteFileBytes(dir / "GAMBLERS.VTR", RecordBytes(gamblers));
}

// Per colour, what the board holds: the minute banks, the door's file points, the credits in
// kilobytes (times 1024, in bytes), plus the accounts less loans.
ByColour<int64_t> SynchronetHoldings(const std::filesystem::path& dir,
                                     const std::vector<SynchronetUser>& balances) {
  std::vector<uint8_t> user_bytes = ReadFileBytes(dir / "VTRUSERS.DAT");
  std::vector<uint8_t> gambler_bytes = ReadFileBytes(dir / "GAMBLERS.VTR");
  EXPECT_EQ(user_bytes.size(), kGamblers * BbsUserRecord::kSize) << "no torn user record";
  EXPECT_EQ(gambler_bytes.size(), kGamblers * GamblerRecord::kSize) << "no torn gambler record";
  ByColour<int64_t> holdings{};
  for (const SynchronetUser& caller : balances) {
    holdings[kRed] += int64_t(caller.min);
    holdings[kGreen] += int64_t(caller.Credits());
  }
  for (const BbsUserRecord& user : BbsUserRecords(user_bytes)) holdings[kBlue] += user.FilePoints;
  for (const GamblerRecord& gambler : GamblerRecords(gambler_bytes)) {
    holdings[kRed] += int64_t{gambler.Account[kRed]} - gambler.Loan[kRed];
    holdings[kBlue] += int64_t{gambler.Account[kBlue]} - gambler.Loan[kBlue];
    holdings[kGreen] += (int64_t{gambler.Account[kGreen]} - gambler.Loan[kGreen]) * 1024;
  }
  return holdings;
}

int GamblerNumber(const std::string& name) { return std::atoi(name.c_str() + 8) - 1; }

// A Synchronet node: the gambler's drop file in the node's folder and the balances on the line.
PtySession StartSynchronetNode(const std::filesystem::path& dir, int node,
                               const std::string& gambler, const SynchronetUser& balances,
                               const std::vector<std::string>& environment) {
  const std::filesystem::path folder = dir / ("node" + std::to_string(node));
  std::filesystem::create_directories(folder);
  const std::string text = Door32SysText({.first_name = "Gambler",
                                          .last_name = gambler.substr(8),
                                          .handle = gambler,
                                          .security_level = "10",
                                          .minutes_left = "45",
                                          .software = "Synchronet 3.22a"},
                                         "\r\n");
  WriteFileBytes(folder / "DOOR32.SYS", {text.begin(), text.end()});
  return PtySession::Start(
      kDoorProgram,
      {"--minute-bank", std::to_string(balances.min), "--credits",
       std::to_string(balances.Credits()), std::to_string(node), (folder / "DOOR32.SYS").string()},
      dir, environment);
}

TEST(Chaos, EveryMinuteBankAndCreditAddsUpOnSynchronet) {
  const long seed = EnvironmentNumber("VTR_CHAOS_SEED", 1);
  const long rounds = EnvironmentNumber("VTR_CHAOS_ROUNDS", 12);
  std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
  TempDir dir;
  InstallSynchronetBoard(dir.path());
  std::vector<SynchronetUser> balances(kGamblers, SynchronetUser{.min = 100, .cdt = 200 * 1024});
  const ByColour<int64_t> start = SynchronetHoldings(dir.path(), balances);
  int killed = 0;
  int64_t created_most = 0;
  int64_t lost_most = 0;
  for (long round = 1; round <= rounds; ++round) {
    SCOPED_TRACE("Synchronet, seed " + std::to_string(seed) + ", round " + std::to_string(round));
    std::vector<NodePlan> plans = PlanRound(random);
    std::vector<std::thread> nodes;
    for (const NodePlan& plan : plans) {
      if (plan.kill_after >= 0 || plan.kill_at_call > 0) ++killed;
      const SynchronetUser given = balances[size_t(GamblerNumber(plan.gambler))];
      nodes.emplace_back([&dir, plan, given] {
        PlayNode(
            StartSynchronetNode(dir.path(), plan.node, plan.gambler, given, KillEnvironment(plan)),
            plan, {{"", kWaitingText}});
      });
    }
    for (std::thread& node : nodes) node.join();
    // Synchronet applies each node's MODUSER.DAT to the node's caller as the node ends.
    for (const NodePlan& plan : plans) {
      ApplyModUser(balances[size_t(GamblerNumber(plan.gambler))],
                   dir.path() / ("node" + std::to_string(plan.node)) / "MODUSER.DAT");
    }
    PtySession next = StartSynchronetNode(dir.path(), 9, GamblerName(0), balances[0], {});
    EXPECT_TRUE(PlaySteps(next, {{"", kWaitingText}, {"\x1b", kGoodbyeText}}));
    EXPECT_EQ(next.Wait(30s), 0);
    ApplyModUser(balances[0], dir.path() / "node9/MODUSER.DAT");
    const ByColour<int64_t> now = SynchronetHoldings(dir.path(), balances);
    for (int colour = 0; colour < kColours; ++colour) {
      const int64_t created = std::max<int64_t>(now[colour] - start[colour], 0);
      const int64_t lost = std::max<int64_t>(start[colour] - now[colour], 0);
      EXPECT_EQ(created, 0) << "colour " << colour;
      EXPECT_EQ(lost, 0) << "colour " << colour;
      created_most = std::max(created_most, created);
      lost_most = std::max(lost_most, lost);
    }
    EXPECT_EQ(UnfinishedCommits(dir.path()), 0) << "every unfinished commit finished";
  }
  std::printf(
      "chaos on Synchronet: seed %ld, %ld rounds, %d nodes to be killed; created %lld, lost %lld "
      "(the most of any colour after any round)\n",
      seed, rounds, killed, static_cast<long long>(created_most),
      static_cast<long long>(lost_most));
}

}  // namespace
}  // namespace vtr::testing

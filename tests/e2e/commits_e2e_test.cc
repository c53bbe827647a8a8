// The real door cut short in the middle of its commits, two nodes of one gambler, and nodes that
// stop while holding a lock: not one credit is created or lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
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

// A run that gets further than this many writes and syncs has passed every point of its commits.
constexpr int kCutPoints = 40;

tm LocalNow() {
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return local;
}

// ANN owes 30 minutes and holds 40 in the bank; BOB and CAT hold nothing. Nobody is due a daily
// reset, interest or a birthday gift today.
void InstallBoard(const std::filesystem::path& dir) {
  const tm now = LocalNow();
  auto setup = Encode(TestSetup());
  WriteFileBytes(dir / "SETUP.VTR", {setup.begin(), setup.end()});
  WriteFileBytes(dir / "RENEGADE.DAT", RecordBytes(std::vector<BbsConfigRecord>{TestConfig(1000)}));
  std::vector<BbsUserRecord> users;
  for (const char* name : {"ANN", "BOB", "CAT"}) {
    users.push_back(TestUser(name, 100, 50, 0, 10, "xx-xx-xx"));
  }
  WriteFileBytes(dir / "USERS.DAT", RecordBytes(users));
  std::vector<GamblerRecord> gamblers;
  for (const char* name : {"ANN", "BOB", "CAT"}) {
    GamblerRecord gambler;
    gambler.Name = name;
    gambler.LastMonth = uint16_t(now.tm_mon + 1);
    gambler.LastDay = uint16_t(now.tm_mday);
    gamblers.push_back(gambler);
  }
  gamblers[0].Loan[kRed] = 30;
  gamblers[0].Account[kRed] = 40;
  WriteFileBytes(dir / "GAMBLERS.VTR", RecordBytes(gamblers));
}

// What a gambler holds in minutes: time left, the Red account and the Red loan.
struct Minutes {
  int time_left;
  int account;
  int loan;
  friend bool operator==(const Minutes&, const Minutes&) = default;
};

void PrintTo(const Minutes& m, std::ostream* out) {
  *out << "{time " << m.time_left << ", account " << m.account << ", loan " << m.loan << "}";
}

Minutes MinutesOf(const std::filesystem::path& dir, size_t gambler) {
  std::vector<uint8_t> users = ReadFileBytes(dir / "USERS.DAT");
  std::vector<uint8_t> gamblers = ReadFileBytes(dir / "GAMBLERS.VTR");
  EXPECT_EQ(users.size(), 3 * BbsUserRecord::kSize) << "whole records only";
  EXPECT_EQ(gamblers.size(), 3 * GamblerRecord::kSize) << "whole records only";
  if (users.size() != 3 * BbsUserRecord::kSize || gamblers.size() != 3 * GamblerRecord::kSize) {
    return {};
  }
  BbsUserRecord user = BbsUserRecords(users)[gambler];
  GamblerRecord record = GamblerRecords(gamblers)[gambler];
  return {user.TimeLeft, record.Account[kRed], record.Loan[kRed]};
}

std::vector<std::string> Environment(int kill_at) {
  return {"LD_PRELOAD=" + std::string(VTR_KILL_AT_CALL_LIBRARY),
          "VTR_KILL_AT=" + std::to_string(kill_at),
          // A sanitized door takes the preloaded library after its own run-time.
          "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
}

void Play(PtySession& door, const DoorSteps& steps) { PlaySteps(door, steps); }

// One visit, then a visit of CAT, who finishes whatever the first left.
struct CutCase {
  const char* name;
  DoorSteps steps;
  // The states of ANN and BOB the board may be in after a cut: before, between the commits,
  // after.
  std::vector<std::pair<Minutes, Minutes>> allowed;
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

const Minutes kAnnBefore{100, 40, 30};
const Minutes kAnnRepaid{70, 40, 0};
const Minutes kBobBefore{100, 0, 0};

const CutCase kCutCases[] = {
    {.name = "ALoginWithRepaymentAndADeposit",
     .steps = {{"ANN\r", kWaitingText},
               {"Q", "Please Enter Amount"},
               {"10\r", kWaitingText},
               {"\x1b", kGoodbyeText}},
     .allowed = {{kAnnBefore, kBobBefore}, {kAnnRepaid, kBobBefore}, {{60, 50, 0}, kBobBefore}}},
    {.name = "AGift",
     .steps = {{"ANN\r", kWaitingText},
               {"1", "Please Enter User Name : "},
               {"BOB\r", "Please Enter Amount"},
               {"15\r", kWaitingText},
               {"\x1b", kGoodbyeText}},
     .allowed = {{kAnnBefore, kBobBefore}, {kAnnRepaid, kBobBefore}, {{70, 25, 0}, {100, 15, 0}}}},
};

class CutCommitEndToEnd : public ::testing::TestWithParam<CutCase> {};

// The door is killed just before each of its writes and syncs in turn, every cut on a board of
// its own and all at once; then CAT's visit starts on that board. The records are whole and ANN's
// and BOB's minutes are exactly as before a commit or as after it.
TEST_P(CutCommitEndToEnd, EveryCutIsFinishedOrUndoneByTheNextStart) {
  const CutCase& c = GetParam();
  std::vector<std::unique_ptr<TempDir>> boards;
  std::vector<std::unique_ptr<PtySession>> doors;
  for (int cut = 1; cut <= kCutPoints; ++cut) {
    boards.push_back(std::make_unique<TempDir>());
    InstallBoard(boards.back()->path());
    doors.push_back(std::make_unique<PtySession>(
        PtySession::Start(kDoorProgram, {"1"}, boards.back()->path(), Environment(cut))));
  }
  // Every door is played at once, each by a thread of its own; a cut before the name prompt (a
  // start-up write) ends the visit there.
  std::vector<int> ends(doors.size());
  std::vector<std::thread> players;
  for (size_t i = 0; i < doors.size(); ++i) {
    players.emplace_back([&, i] {
      PtySession& door = *doors[i];
      if (door.WaitForOutput("Please Enter Your Name : ", 15s)) Play(door, c.steps);
      ends[i] = door.Wait(30s);
    });
  }
  for (std::thread& player : players) player.join();
  EXPECT_EQ(ends.back(), 0) << "the last cut comes after the visit's last write";
  EXPECT_EQ(ends.front(), 128 + SIGKILL);

  // Then CAT on every board, all at once too.
  std::vector<int> next_ends(doors.size());
  players.clear();
  for (size_t i = 0; i < boards.size(); ++i) {
    players.emplace_back([&, i] {
      PtySession next = PtySession::Start(kDoorProgram, {"2"}, boards[i]->path());
      Play(next,
           {{"", "Please Enter Your Name : "}, {"CAT\r", kWaitingText}, {"\x1b", kGoodbyeText}});
      next_ends[i] = next.Wait(30s);
    });
  }
  for (std::thread& player : players) player.join();

  for (int cut = 1; cut <= kCutPoints; ++cut) {
    SCOPED_TRACE("killed before write or sync " + std::to_string(cut));
    const std::filesystem::path dir = boards[cut - 1]->path();
    EXPECT_EQ(next_ends[cut - 1], 0);
    const std::pair<Minutes, Minutes> state{MinutesOf(dir, 0), MinutesOf(dir, 1)};
    EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), state), c.allowed.end())
        << ::testing::PrintToString(state.first) << " " << ::testing::PrintToString(state.second);
  }
}

INSTANTIATE_TEST_SUITE_P(Visits, CutCommitEndToEnd, ::testing::ValuesIn(kCutCases),
                         [](const auto& info) { return std::string(info.param.name); });

class GamblerNodesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { InstallBoard(dir.path()); }

  PtySession StartAtMenu(const std::string& node, const std::string& name) {
    PtySession door = PtySession::Start(kDoorProgram, {node}, dir.path());
    EXPECT_TRUE(door.WaitForOutput("Please Enter Your Name : ", 15s));
    Play(door, {{name + "\r", kWaitingText}});
    return door;
  }

  TempDir dir;
};

// ANN in play on node 1 cannot come in on node 2 too: refused right after her name, before
// anything is paid or written. Node 1's visit is not disturbed, and once it has ended she comes
// in again.
TEST_F(GamblerNodesEndToEnd, AGamblerInPlayIsRefusedOnAnotherNode) {
  PtySession first = StartAtMenu("1", "ANN");
  const std::vector<uint8_t> gamblers = ReadFileBytes(dir / "GAMBLERS.VTR");
  const std::vector<uint8_t> users = ReadFileBytes(dir / "USERS.DAT");

  PtySession second = PtySession::Start(kDoorProgram, {"2"}, dir.path());
  ASSERT_TRUE(second.WaitForOutput("Please Enter Your Name : ", 15s));
  second.Send("ANN\r");
  EXPECT_TRUE(second.WaitForOutput("Sorry, You Are Already Playing On Another Node", 15s));
  EXPECT_TRUE(second.WaitForOutput(kGoodbyeText, 15s));
  EXPECT_EQ(second.Wait(15s), 0);
  EXPECT_EQ(ReadFileBytes(dir / "GAMBLERS.VTR"), gamblers);
  EXPECT_EQ(ReadFileBytes(dir / "USERS.DAT"), users);

  Play(first, {{"Q", "Please Enter Amount"}, {"10\r", kWaitingText}, {"\x1b", kGoodbyeText}});
  EXPECT_EQ(first.Wait(15s), 0);
  EXPECT_EQ(MinutesOf(dir.path(), 0), (Minutes{60, 50, 0}));

  PtySession again = StartAtMenu("2", "ANN");
  Play(again, {{"\x1b", kGoodbyeText}});
  EXPECT_EQ(again.Wait(15s), 0);
  EXPECT_EQ(MinutesOf(dir.path(), 0), (Minutes{60, 50, 0}));
}

// A claim ends with its process, however it ends: after node 1 is killed, ANN comes in again.
TEST_F(GamblerNodesEndToEnd, AKilledNodeLeavesNoClaim) {
  PtySession first = StartAtMenu("1", "ANN");
  first.Signal(SIGKILL);
  EXPECT_EQ(first.Wait(15s), 128 + SIGKILL);
  PtySession again = StartAtMenu("2", "ANN");
  Play(again, {{"\x1b", kGoodbyeText}});
  EXPECT_EQ(again.Wait(15s), 0);
  EXPECT_EQ(MinutesOf(dir.path(), 0), kAnnRepaid);
}

// Another process that takes an fcntl lock on a range of a file and then stops (SIGSTOP), as a
// node stopped, or stuck on a hung disk, while holding it.
class StoppedHolder {
 public:
  StoppedHolder(const std::filesystem::path& path, off_t offset, off_t length) {
    pid_ = fork();
    if (pid_ == 0) {
      int fd = open(path.c_str(), O_RDWR);
      struct flock range {};
      range.l_type = F_WRLCK;
      range.l_whence = SEEK_SET;
      range.l_start = offset;
      range.l_len = length;
      if (fd < 0 || fcntl(fd, F_SETLK, &range) != 0) _exit(1);
      raise(SIGSTOP);
      _exit(0);
    }
    int status = 0;
    waitpid(pid_, &status, WUNTRACED);
    stopped_ = WIFSTOPPED(status);
  }
  ~StoppedHolder() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  StoppedHolder(const StoppedHolder&) = delete;
  StoppedHolder& operator=(const StoppedHolder&) = delete;
  bool stopped() const { return stopped_; }

 private:
  pid_t pid_ = -1;
  bool stopped_ = false;
};

// A node stopped while holding today's list and another stopped while holding ANN's gambler
// record: ANN's leave waits a bounded time for each and ends on its own. What the locks kept out
// is finished by the next start: her deposit, exactly once.
TEST_F(GamblerNodesEndToEnd, NodesStoppedWhileHoldingLocksLoseNothing) {
  PtySession door = StartAtMenu("1", "ANN");
  Play(door, {{"Q", "Please Enter Amount"}, {"10\r", kWaitingText}});
  const auto started = std::chrono::steady_clock::now();
  {
    StoppedHolder list(dir / "TGAMBLER.VTR", 0, 0);
    StoppedHolder record(dir / "GAMBLERS.VTR", 0, GamblerRecord::kSize);
    ASSERT_TRUE(list.stopped() && record.stopped());
    Play(door, {{"\x1b", kGoodbyeText}});
    EXPECT_EQ(door.Wait(30s), 0) << door.output();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
  }
  PtySession next = StartAtMenu("2", "CAT");
  Play(next, {{"\x1b", kGoodbyeText}});
  EXPECT_EQ(next.Wait(15s), 0);
  EXPECT_EQ(MinutesOf(dir.path(), 0), (Minutes{60, 50, 0}));
}

}  // namespace
}  // namespace vtr::testing

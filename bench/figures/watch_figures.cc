// A watched node under connect loops: the caller's key latency while two loops connect to the
// node's watch endpoint and close again as fast as they can, beside the same keys with no loop,
// and the door's CPU meanwhile.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "figures/bench_board.h"
#include "figures/child_process.h"
#include "figures/figure_table.h"
#include "figures/part_figures.h"
#include "platform/watch/unix_socket.h"

namespace vtr::bench {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

constexpr int kKeys = 150;
// The keys go in rounds, without the loops and with them in turn, so that both windows see the
// same load of a machine that others share.
constexpr int kRounds = 5;
constexpr int kLoops = 2;
// A loop held still leaves at most the listener's backlog of connections behind, which the door
// takes within a second or so (it accepts a few a second).
constexpr milliseconds kBacklogTaken{1500};
constexpr milliseconds kLoopsUnderWay{300};
constexpr milliseconds kBetweenKeys{20};
constexpr milliseconds kIdleWindow{3000};

// A process that connects to the endpoint and closes again, over and over.
pid_t StartConnectLoop(const fs::path& endpoint) {
  pid_t pid = ::fork();
  if (pid == 0) {
    for (;;) {
      int fd = ConnectTo(endpoint);
      if (fd >= 0) ::close(fd);
    }
  }
  return pid;
}

struct KeyWindow {
  std::vector<int64_t> latencies_ns;  // from each key sent to the first write it made
};

// The door's CPU, in cores, over a window with no key.
double IdleCore(ChildProcess& door, milliseconds window) {
  const RunningUsage before = UsageOf(door.watched());
  const auto start = SteadyClock::now();
  std::this_thread::sleep_for(window);
  door.TakeWrites();
  const double elapsed_ns = double(
      std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now() - start).count());
  return double(UsageOf(door.watched()).cpu_ns - before.cpu_ns) / elapsed_ns;
}

// The loops held still or let go on.
void SignalLoops(const std::vector<pid_t>& loops, int signal) {
  for (pid_t loop : loops) ::kill(loop, signal);
}

// Menu moves, one at a time: 6, 4, 6, ... each answered with the bar drawn anew.
void MeasureKeys(ChildProcess& door, int keys, KeyWindow& window) {
  for (int key = 0; key < keys; ++key) {
    const auto sent = SteadyClock::now();
    door.Send(key % 2 == 0 ? "6" : "4");
    if (door.TakeWrites(milliseconds(5000)).empty()) {
      throw std::runtime_error("the door did not answer a key");
    }
    window.latencies_ns.push_back(
        std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now() - sent).count());
    std::this_thread::sleep_for(kBetweenKeys);
    door.TakeWrites();  // the rest of the key's writes
  }
}

int64_t Percentile(std::vector<int64_t> values, double share) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

std::string Us(int64_t ns) { return Format("%.2f ms", double(ns) / 1e6); }

}  // namespace

void WatchFigures(const Options& options, const fs::path& board) {
  std::printf(
      "\nA node under %d loops that connect to its watch endpoint and close as fast as they can: "
      "the caller's latency over %d menu moves (from the key sent to its first write), beside the "
      "same keys with no loop, in %d rounds of each taken in turn\n",
      kLoops, kKeys, kRounds);
  // A remote visit (its keys on a pipe): the endpoint is open for watchers.
  ChildProcess door({Door(options), "1"}, board, {});
  std::vector<std::string> writes;
  door.AwaitKeyWait(writes);
  door.Send(std::string(kCaller) + "\r");
  if (!door.AwaitKeyWait(writes)) throw std::runtime_error("the door did not reach the menu");
  std::vector<pid_t> loops;
  for (int loop = 0; loop < kLoops; ++loop) {
    loops.push_back(StartConnectLoop(board / "watch-node1.sock"));
  }
  SignalLoops(loops, SIGSTOP);
  std::this_thread::sleep_for(kBacklogTaken);
  KeyWindow quiet;
  KeyWindow busy;
  for (int round = 0; round < kRounds; ++round) {
    MeasureKeys(door, kKeys / kRounds, quiet);
    SignalLoops(loops, SIGCONT);
    std::this_thread::sleep_for(kLoopsUnderWay);
    MeasureKeys(door, kKeys / kRounds, busy);
    SignalLoops(loops, SIGSTOP);
    std::this_thread::sleep_for(kBacklogTaken);
  }
  const double quiet_core = IdleCore(door, kIdleWindow);
  SignalLoops(loops, SIGCONT);
  std::this_thread::sleep_for(kLoopsUnderWay);
  const double busy_core = IdleCore(door, kIdleWindow);
  for (pid_t loop : loops) {
    ::kill(loop, SIGKILL);
    ::waitpid(loop, nullptr, 0);
  }
  door.Kill();
  for (double share : {0.5, 0.9}) {
    const int64_t with_loops = Percentile(busy.latencies_ns, share);
    const int64_t without = Percentile(quiet.latencies_ns, share);
    const double ratio = double(with_loops) / double(std::max<int64_t>(without, 1));
    Report({Format("key latency under connect loops, %.0f th percentile", share * 100),
            Us(with_loops), "no loop " + Us(without), Times(ratio), "<= 2 x", ratio <= 2.0});
  }
  const int64_t worst = Percentile(busy.latencies_ns, 1.0);
  Report({"  the worst key under connect loops", Us(worst),
          "no loop " + Us(Percentile(quiet.latencies_ns, 1.0)), "-", "report", std::nullopt});
  Report({"  the door's CPU under connect loops, no key",
          Format("%.2f %% of a core", busy_core * 100),
          "no loop " + Format("%.2f %%", quiet_core * 100), "-", "<= 1 %", busy_core <= 0.01});
}

}  // namespace vtr::bench

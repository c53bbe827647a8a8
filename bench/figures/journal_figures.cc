// The journal's slots when many nodes start at once: the lock attempts their search for a free
// slot makes, from strace.
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "figures/bench_board.h"
#include "figures/child_process.h"
#include "figures/figure_table.h"
#include "figures/part_figures.h"

namespace vtr::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kNodes = 32;
// A slot of JOURNAL.VTR, as its lock covers it: "l_len=16384" in the trace.
constexpr const char* kSlotLock = "l_len=16384";

std::string CallerName(int index) {
  char name[24];
  std::snprintf(name, sizeof name, "CALLER %07d", index);
  return name;
}

struct LockTries {
  int tries = 0;
  int failed = 0;
};

// The slot locks tried without waiting (F_SETLK) in the traces, and those another node held.
LockTries SlotLockTries(const fs::path& board) {
  LockTries counted;
  for (int node = 1; node <= kNodes; ++node) {
    for (const std::string& line :
         Lines(ReadText(board / ("slots-" + std::to_string(node) + ".trace")))) {
      if (line.find("F_SETLK,") == std::string::npos) continue;
      if (line.find("F_WRLCK") == std::string::npos) continue;
      if (line.find(kSlotLock) == std::string::npos) continue;
      ++counted.tries;
      if (line.find("= -1") != std::string::npos) ++counted.failed;
    }
  }
  return counted;
}

}  // namespace

void JournalSlotFigures(const Options& options) {
  std::printf(
      "\n%d nodes started at once on a fresh board (name, Esc), traced with strace -e fcntl: the "
      "lock attempts on the journal's slots\n",
      kNodes);
  const fs::path board = options.work / "slots";
  WriteBenchBoard(board, 1000);
  std::vector<std::thread> nodes;
  std::vector<Usage> usages(kNodes);
  for (int n = 0; n < kNodes; ++n) {
    nodes.emplace_back([&, n] {
      const int node = n + 1;
      const fs::path keys = board / ("slots-" + std::to_string(node) + ".keys");
      WriteKeys(keys, CallerName(n) + "\r\x1b");
      const fs::path trace = board / ("slots-" + std::to_string(node) + ".trace");
      usages[n] = RunToEnd({"strace", "-e", "trace=fcntl", "-o", trace.string(), Door(options),
                            std::to_string(node)},
                           board, {Input::Kind::kFile, keys});
    });
  }
  for (std::thread& node : nodes) node.join();
  bool ended_well = true;
  for (const Usage& usage : usages) ended_well = ended_well && usage.exit_status == 0;
  const LockTries counted = SlotLockTries(board);
  // A search from the first slot on makes node k try k slots when the k - 1 before it are taken.
  const int from_the_first = kNodes * (kNodes + 1) / 2;
  Report({"journal slots, " + std::to_string(kNodes) + " nodes at once: lock attempts" +
              (ended_well ? "" : " (a visit FAILED)"),
          std::to_string(counted.tries) + " (" + std::to_string(counted.failed) + " failed)",
          std::to_string(kNodes) +
              " nodes (from the first slot on: " + std::to_string(from_the_first) + ")",
          Times(double(counted.tries) / kNodes), "<= 2 a node",
          ended_well && counted.tries <= 2 * kNodes});
}

}  // namespace vtr::bench

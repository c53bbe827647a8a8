// Many nodes at once: 32 callers on one board, each depositing minutes and leaving, against the
// same visit on its own; afterwards every caller's records must show the deposit.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "common/bbs_records.h"
#include "common/records.h"
#include "figures/bench_board.h"
#include "figures/child_process.h"
#include "figures/figure_table.h"
#include "figures/part_figures.h"

namespace vtr::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kNodes = 32;
constexpr int kDeposit = 10;  // minutes each caller puts into the bank

std::string CallerName(int index) {
  char name[24];
  std::snprintf(name, sizeof name, "CALLER %07d", index);
  return name;
}

fs::path KeysOf(const fs::path& board, int caller) {
  fs::path keys = board / ("caller-" + std::to_string(caller) + ".keys");
  WriteKeys(keys, CallerName(caller) + "\rQ" + std::to_string(kDeposit) + "\r\x1b");
  return keys;
}

std::vector<std::string> NodeCommand(const Options& options, int node) {
  return {Door(options), std::to_string(node % 99 + 1)};
}

// Runs the callers [first, first + kNodes) at once, each on its own node; `wrap` puts a program
// before each door (strace). Their usages, in caller order.
std::vector<Usage> RunTogether(const Options& options, const fs::path& board, int first,
                               const std::vector<std::string>& wrap = {}) {
  std::vector<Usage> usages(kNodes);
  std::vector<std::thread> nodes;
  for (int n = 0; n < kNodes; ++n) {
    nodes.emplace_back([&, n] {
      std::vector<std::string> argv = wrap;
      if (!wrap.empty()) argv.push_back(board / ("node-" + std::to_string(n) + ".trace"));
      for (const std::string& word : NodeCommand(options, n)) argv.push_back(word);
      usages[n] = RunToEnd(argv, board, {Input::Kind::kFile, KeysOf(board, first + n)});
    });
  }
  for (std::thread& node : nodes) node.join();
  return usages;
}

// Whether each caller of [first, first + count) has the deposit in the bank and off the BBS.
int CallersKept(const fs::path& board, int first, int count) {
  const std::string users = ReadText(board / "USERS.DAT");
  const std::string gamblers = ReadText(board / "GAMBLERS.VTR");
  int kept = 0;
  for (int caller = first; caller < first + count; ++caller) {
    auto user_bytes =
        reinterpret_cast<const uint8_t*>(users.data()) + size_t(caller) * BbsUserRecord::kSize;
    auto gambler_bytes =
        reinterpret_cast<const uint8_t*>(gamblers.data()) + size_t(caller) * GamblerRecord::kSize;
    if ((size_t(caller) + 1) * GamblerRecord::kSize > gamblers.size()) break;
    BbsUserRecord user = DecodeBbsUserRecord(
        std::span<const uint8_t, BbsUserRecord::kSize>(user_bytes, BbsUserRecord::kSize));
    GamblerRecord gambler = DecodeGamblerRecord(
        std::span<const uint8_t, GamblerRecord::kSize>(gambler_bytes, GamblerRecord::kSize));
    const bool right = user.Name == CallerName(caller) && gambler.Name == CallerName(caller) &&
                       user.TimeLeft == 60 - kDeposit && gambler.Account[0] == kDeposit;
    kept += right ? 1 : 0;
  }
  return kept;
}

// The time the traced visits spent waiting for record locks (fcntl F_SETLKW, strace -T): in all,
// and the longest single wait.
std::pair<double, double> LockWaits(const fs::path& board) {
  double total = 0, longest = 0;
  for (int n = 0; n < kNodes; ++n) {
    for (const std::string& line :
         Lines(ReadText(board / ("node-" + std::to_string(n) + ".trace")))) {
      if (line.find("F_SETLKW") == std::string::npos) continue;
      size_t open = line.rfind('<');
      if (open == std::string::npos) continue;
      double seconds = std::strtod(line.c_str() + open + 1, nullptr);
      total += seconds;
      longest = std::max(longest, seconds);
    }
  }
  return {total, longest};
}

}  // namespace

void ManyNodesFigures(const Options& options) {
  std::printf(
      "\n%d nodes at once: each caller deposits %d minutes and leaves; CPU of each visit against "
      "the same visit on its own (medians); then every record checked\n",
      kNodes, kDeposit);
  const fs::path board = options.work / "nodes";
  WriteBenchBoard(board, 1000);
  // Callers 0-31 and 32-63 visit together, 100 on are the lone visits.
  std::vector<int64_t> lone;
  for (int run = 0; run < std::max(options.runs, 7); ++run) {
    const int caller = 100 + run;
    lone.push_back(
        RunToEnd(NodeCommand(options, run), board, {Input::Kind::kFile, KeysOf(board, caller)})
            .cpu_ns);
  }
  std::vector<Usage> together = RunTogether(options, board, 0);
  std::vector<int64_t> together_ns;
  bool ended_well = true;
  for (const Usage& usage : together) {
    together_ns.push_back(usage.cpu_ns);
    ended_well = ended_well && usage.exit_status == 0;
  }
  const double ratio = double(Median(together_ns)) / double(Median(lone));
  Report({std::to_string(kNodes) + " nodes at once: CPU of a visit" +
              (ended_well ? "" : " (a visit FAILED)"),
          Ms(Median(together_ns)) + " (max " +
              Ms(*std::max_element(together_ns.begin(), together_ns.end())) + ")",
          "alone " + Ms(Median(lone)), Times(ratio), "<= 1.3 x", ratio <= 1.3 && ended_well});

  RunTogether(options, board, kNodes, {"strace", "-T", "-e", "trace=fcntl", "-o"});
  const auto [total_wait, longest_wait] = LockWaits(board);
  Report({"  waits for record locks, " + std::to_string(kNodes) + " traced nodes at once",
          Format("%.1f ms in all", total_wait * 1e3), Format("longest %.1f ms", longest_wait * 1e3),
          "-", "report", std::nullopt});
  const int kept =
      CallersKept(board, 0, 2 * kNodes) + CallersKept(board, 100, std::max(options.runs, 7));
  const int visits = 2 * kNodes + std::max(options.runs, 7);
  Report({"  records kept: the deposit in the bank and off the BBS", std::to_string(kept),
          std::to_string(visits) + " visits", "-", "every one", kept == visits});
}

}  // namespace vtr::bench

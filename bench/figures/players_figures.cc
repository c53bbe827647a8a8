// Today's Players paged through from the first line to the last, and the disk calls of a visit
// that changes nothing.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/records.h"
#include "figures/bench_board.h"
#include "figures/child_process.h"
#include "figures/figure_table.h"
#include "figures/part_figures.h"
#include "store/record_reader.h"

namespace vtr::bench {
namespace {

namespace fs = std::filesystem;

// The number of Enter keys sent is worked out from this, so it has to match the lines the door
// shows on a page.
constexpr int kLinesToAPage = 18;

void WriteTodaysList(const fs::path& path, size_t lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // One record serves for the whole list; fields not set in the loop keep their defaults in every
  // line.
  TodayRecord visit;
  for (size_t i = 0; i < lines; ++i) {
    visit.Name = "CALLER " + std::to_string(i);
    visit.InHour = uint16_t(i / 60 % 24);
    visit.InMinute = uint16_t(i % 60);
    visit.OutHour = visit.InHour;
    visit.OutMinute = uint16_t((i + 7) % 60);
    auto bytes = Encode(visit);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
}

// The read calls of a visit on one file, as strace sees them.
int64_t ReadsOf(const Options& options, const fs::path& board, const fs::path& keys,
                const std::string& file) {
  fs::path trace = board / "reads.trace";
  // -y makes strace print the path behind each descriptor, which the search below relies on.
  RunToEnd({"strace", "-y", "-e", "trace=read,pread64", "-o", trace.string(), Door(options), "1"},
           board, {Input::Kind::kFile, keys});
  int64_t reads = 0;
  for (const std::string& line : Lines(ReadText(trace))) {
    // The result of the call isn't looked at, so a read that returns 0 at the end of the file
    // counts too.
    if (line.find(file + ">") != std::string::npos) ++reads;
  }
  return reads;
}

// The two costs are differences of medians, held to at least 1 ns by MeasurePaging so that ratios
// can be formed from them.
struct PagingCost {
  int64_t door_extra_ns = 0;  // the visit with the list beyond the same visit without it
  int64_t cat_extra_ns = 0;   // cat of the list visit's output beyond cat of the other's
  uint64_t output_bytes = 0;
  bool ended_well = true;
};

// Runs the visit with and without the list and subtracts, so that what both share (start, name,
// leaving) drops out; cat of the two outputs is treated the same way. It leaves list.kept and
// list.keys on the board, and TodaysPlayersFigures uses them afterwards.
PagingCost MeasurePaging(const Options& options, const fs::path& board, size_t lines) {
  const fs::path list = board / "TGAMBLER.VTR";
  const fs::path kept = board / "list.kept";
  WriteTodaysList(kept, lines);
  // Rounded up, so a part page gets its Enter too: 10 000 lines make 10 017 / 18 = 556 pages, the
  // last with 10 lines. The line a visit adds still fits on that page.
  const size_t pages = (lines + kLinesToAPage - 1) / kLinesToAPage;
  const fs::path with_list = board / "list.keys";
  const fs::path without = board / "plain.keys";
  WriteKeys(with_list, std::string(kCaller) + "\rY" + std::string(pages, '\r') + "\x1b");
  WriteKeys(without, std::string(kCaller) + "\r\x1b");
  // Every visit adds its line: each starts from the same list.
  auto visit = [&](const fs::path& keys, const fs::path& output = {}) {
    // The copy is made before the door is started, so it is no part of the visit being measured.
    fs::copy_file(kept, list, fs::copy_options::overwrite_existing);
    return RunToEnd({Door(options), "1"}, board, {Input::Kind::kFile, keys}, output);
  };
  const fs::path list_output = board / "list.out";
  const fs::path plain_output = board / "plain.out";
  PagingCost cost;
  // These two visits write the files that cat copies below, so they have to run before the loop.
  cost.ended_well = visit(with_list, list_output).exit_status == 0 &&
                    visit(without, plain_output).exit_status == 0;
  // The size of all the visit's output, not just of what the list added.
  cost.output_bytes = fs::file_size(list_output);
  const Input nothing{Input::Kind::kNothing, {}};
  std::vector<int64_t> door_list, door_plain, cat_list, cat_plain;
  // Taking the four in turn spreads a slow spell of the machine over all the samples instead of
  // putting it on one.
  for (int run = 0; run < options.runs; ++run) {
    door_list.push_back(visit(with_list).cpu_ns);
    door_plain.push_back(visit(without).cpu_ns);
    cat_list.push_back(RunToEnd({"cat", list_output.string()}, board, nothing).cpu_ns);
    cat_plain.push_back(RunToEnd({"cat", plain_output.string()}, board, nothing).cpu_ns);
  }
  // Noise can make a difference zero or negative; the floor of 1 ns keeps the divisions in
  // TodaysPlayersFigures valid.
  cost.door_extra_ns = std::max<int64_t>(1, Median(door_list) - Median(door_plain));
  cost.cat_extra_ns = std::max<int64_t>(1, Median(cat_list) - Median(cat_plain));
  // The last visit changed the list, so the kept one is put back.
  fs::copy_file(kept, list, fs::copy_options::overwrite_existing);
  return cost;
}

}  // namespace

void TodaysPlayersFigures(const Options& options) {
  std::printf(
      "\nToday's Players: the whole list paged through (Enter on every page), CPU beyond the same "
      "visit without it, against cat copying the bytes the list sent beyond the other visit's; "
      "medians of %d runs\n",
      options.runs);
  const fs::path board = options.work / "players";
  WriteBenchBoard(board, 1000);
  std::map<size_t, PagingCost> costs;
  // The long list must come last: the read count after the loop uses the list.kept and list.keys
  // of the last round.
  for (size_t lines : {size_t(10'000), size_t(100'000)}) {
    const PagingCost cost = MeasurePaging(options, board, lines);
    costs[lines] = cost;
    const double ratio = double(cost.door_extra_ns) / double(cost.cat_extra_ns);
    // The long list is held to its goal; the short one, where each visit's fixed costs weigh more
    // against cat, is reported.
    const bool held = lines == 100'000;
    Report(
        {"Today's Players, " + std::to_string(lines) + " lines" +
             (cost.ended_well ? "" : " (a visit FAILED)"),
         Ms(cost.door_extra_ns),
         "cat " + Ms(cost.cat_extra_ns) + " (" + std::to_string(cost.output_bytes / 1024) + " KiB)",
         Times(ratio), held ? "<= 8 x" : "report",
         held ? std::optional<bool>(cost.ended_well && ratio <= 8) : std::nullopt});
  }
  Report({"  time a line, 100 000 lines",
          Format("%.3f us", double(costs[100'000].door_extra_ns) / 100'000 / 1e3),
          "cat " + Format("%.3f us", double(costs[100'000].cat_extra_ns) / 100'000 / 1e3), "-",
          "report", std::nullopt});
  const double per_line_small = double(costs[10'000].door_extra_ns) / 10'000;
  const double per_line_large = double(costs[100'000].door_extra_ns) / 100'000;
  // 1 means that the cost grows in step with the lines. 20 ms for 10 000 lines is 2000 ns a line
  // and 250 ms for 100 000 is 2500 ns, a growth of 1.25, which just passes; a quadratic cost would
  // give about 10.
  const double growth = per_line_large / per_line_small;
  Report({"  CPU a line, 100 000 lines against 10 000", Format("%.2f us", per_line_large / 1e3),
          Format("%.2f us", per_line_small / 1e3), Times(growth), "<= 1.25 x (linear)",
          growth <= 1.25});

  // The reads of the list itself, with the list of 100 000 lines in place.
  const fs::path kept = board / "list.kept";
  fs::copy_file(kept, board / "TGAMBLER.VTR", fs::copy_options::overwrite_existing);
  const uint64_t bytes = fs::file_size(kept);
  // The division drops the remainder, leaving a block of whole records: with records of 100 bytes,
  // 65 536 would become 65 500.
  const uint64_t block = kListBlockBytes / TodayRecord::kSize * TodayRecord::kSize;
  // Rounded up, as a last block that is only partly filled still takes a read.
  const int64_t reference = int64_t((bytes + block - 1) / block);
  const int64_t reads = ReadsOf(options, board, board / "list.keys", "TGAMBLER.VTR");
  Report({"  read calls of TGAMBLER.VTR, 100 000 lines", std::to_string(reads),
          "64 KB blocks: " + std::to_string(reference), Times(double(reads) / double(reference)),
          "<= 1 a block, + 1", reads <= reference + 1});
}

void DiskCallFigures(const Options& options) {
  std::printf(
      "\nThe disk calls of a visit that changes nothing (a gambler back on the same day: name, "
      "Esc), by file, from strace\n");
  const fs::path board = options.work / "disk-calls";
  WriteBenchBoard(board, 1000);
  const fs::path keys = board / "visit.keys";
  WriteKeys(keys, std::string(kCaller) + "\r\x1b");
  // This visit isn't traced; it makes the next one the return of a known gambler.
  RunToEnd({Door(options), "1"}, board, {Input::Kind::kFile, keys});  // the caller known
  const fs::path trace = board / "visit.trace";
  // Without a filter strace records every system call, so opens and other calls on the files show
  // up beside reads and writes.
  RunToEnd({"strace", "-y", "-o", trace.string(), Door(options), "1"}, board,
           {Input::Kind::kFile, keys});
  const std::vector<std::string> files = {"SETUP.VTR",    "USERS.DAT",    "RENEGADE.DAT",
                                          "GAMBLERS.VTR", "BESTGAMB.VTR", "TGAMBLER.VTR",
                                          "JOURNAL.VTR"};
  int all_writes = 0;
  int all_syncs = 0;
  for (const std::string& file : files) {
    std::map<std::string, int> calls;
    int total = 0;
    for (const std::string& line : Lines(ReadText(trace))) {
      // Calls on a descriptor of the file name it as "<.../FILE>"; openat names it as a string.
      const bool on_file = line.find("/" + file + ">") != std::string::npos ||
                           line.find("\"" + file + "\"") != std::string::npos;
      if (!on_file) continue;
      // The name of the call is the text before the first bracket: "pwrite64(5<...>" counts under
      // "pwrite64".
      ++calls[line.substr(0, line.find('('))];
      ++total;
    }
    std::string kinds;
    for (const auto& [name, count] : calls) kinds += name + " " + std::to_string(count) + ", ";
    // Drops the last ", "; on an empty string the subtraction would wrap round to a huge size.
    if (!kinds.empty()) kinds.resize(kinds.size() - 2);
    // Looking up a missing name adds it to the map with 0, so this has to come after kinds is
    // built, or the printed list would show calls that never happened.
    const int writes = calls["write"] + calls["pwrite64"];
    const int syncs = calls["fdatasync"] + calls["fsync"];
    all_writes += writes;
    all_syncs += syncs;
    // Only today's list gets a line (its write and its wait for the disk); nothing else changes.
    const bool is_list = file == "TGAMBLER.VTR";
    // An upper limit only: a list with no write at all passes here and is caught by the sum over
    // all files below.
    const int allowed = is_list ? 1 : 0;
    Report({"disk calls of that visit on " + file, std::to_string(total),
            std::to_string(writes) + " writes, " + std::to_string(syncs) + " syncs", "-",
            is_list ? "1 write, 1 sync" : "no write, no sync",
            writes <= allowed && syncs <= allowed});
    std::printf("    %s\n", kinds.c_str());
  }
  // Exactly one of each is asked for. With the rows above allowing none on the other files, that
  // one has to be on today's list.
  Report({"  writes and syncs of that visit, all its files",
          std::to_string(all_writes) + " writes, " + std::to_string(all_syncs) + " syncs",
          "today's line: 1 write, 1 sync", "-", "only today's line",
          all_writes == 1 && all_syncs == 1});
}

}  // namespace vtr::bench

// vantorra_figures: the figures of the real programs, each measured in the same run beside its
// reference and printed as a ratio. CPU time rather than wall time throughout, so that the waits
// the door is specified to make (the banner, the greeting, the goodbye) are left out.
//
//   vantorra_figures BIN_DIR [--idle-seconds S] [--largest USERS] [--runs N] [--only PART]
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/bbs_records.h"
#include "common/records.h"
#include "figures/bench_board.h"
#include "figures/child_process.h"
#include "figures/figure_table.h"
#include "figures/part_figures.h"
#include "platform/screen/shadow_screen.h"
#include "store/record_search.h"

namespace vtr::bench {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

// ---------------------------------------------------------------------------------------------
// The machine.

void PrintMachine() {
  std::string model = "?";
  for (const std::string& line : Lines(ReadText("/proc/cpuinfo"))) {
    // rfind from position 0 tests for a prefix without searching the rest of the line. The +2
    // below steps over the colon and the blank after it.
    if (line.rfind("model name", 0) == 0) {
      model = line.substr(line.find(':') + 2);
      break;
    }
  }
  long memory_kb = 0;
  for (const std::string& line : Lines(ReadText("/proc/meminfo"))) {
    // strtol skips the padding after the nine characters of the label. The figure is in kB, so
    // dividing by 1024 twice gives GiB: 16777216 kB prints as 16.0.
    if (line.rfind("MemTotal:", 0) == 0) memory_kb = std::strtol(line.c_str() + 9, nullptr, 10);
  }
  std::printf("Machine: %u CPUs (nproc), %s, %.1f GiB memory\n",
              std::thread::hardware_concurrency(), model.c_str(),
              double(memory_kb) / (1024.0 * 1024.0));
}

// The machine's load (the first three fields of /proc/loadavg: 1, 5 and 15 minutes), which the
// figures are measured under: each is taken beside its reference, but a busy machine is noisier.
void PrintLoad(const char* when) {
  const std::vector<std::string> lines = Lines(ReadText("/proc/loadavg"));
  std::string load = lines.empty() ? "?" : lines.front();
  for (int fields = 0, at = 0; at < int(load.size()); ++at) {
    if (load[size_t(at)] == ' ' && ++fields == 3) {
      load.resize(size_t(at));
      break;
    }
  }
  std::printf("Load average (1, 5, 15 minutes) %s: %s\n", when, load.c_str());
}

// ---------------------------------------------------------------------------------------------
// Login in bulk.

uint64_t BlockBytes(size_t record_size) {
  // The largest run of whole records that fits in one search block, and one record when even that
  // does not fit. With a block of 1000 bytes, records of 300 bytes would give 900.
  return std::max<size_t>(1, kSearchBlockBytes / record_size) * record_size;
}

// Rounds up, so a partly filled last block counts as one: 901 bytes in blocks of 900 are 2, and an
// empty file is 0.
uint64_t Blocks(uint64_t bytes, uint64_t block) { return (bytes + block - 1) / block; }

// The read calls of one visit on the two searched files, as strace sees them.
int64_t SearchReads(const Options& options, const fs::path& board, const fs::path& keys) {
  fs::path trace = board / "reads.trace";
  // -y makes strace print the path behind each descriptor, as in read(3</dir/USERS.DAT>, which is
  // what the loop below matches on. The trace must go to a file, since RunToEnd sends the standard
  // error of what it runs to /dev/null.
  RunToEnd({"strace", "-y", "-e", "trace=read,pread64", "-o", trace.string(), Door(options), "1"},
           board, {Input::Kind::kFile, keys});
  int64_t reads = 0;
  for (const std::string& line : Lines(ReadText(trace))) {
    bool searched = line.find("USERS.DAT>") != std::string::npos ||
                    line.find("GAMBLERS.VTR>") != std::string::npos;
    // A read that returns 0 at the end of a file is counted too.
    if (searched && (line.rfind("read(", 0) == 0 || line.rfind("pread64(", 0) == 0)) ++reads;
  }
  return reads;
}

// CPU medians of a visit (the caller's name, then Esc) and of cat of the two searched files, each
// run once first so that the page cache is warm, then taken in turns.
struct LoginCosts {
  int64_t door_ns = 0;
  int64_t cat_ns = 0;
  // The highest peak of the timed visits, not a median.
  int64_t peak_rss_kb = 0;
  // Turns false at the first timed visit with an exit status other than 0 and stays so;
  // LoginFigures then marks the row as failed.
  bool visits_ended_well = true;
};

LoginCosts MeasureLogins(const Options& options, const fs::path& board, int runs) {
  fs::path keys = board / "login.keys";
  // The CR ends the name and the lone Esc after it leaves the menu. LoginFigures uses this file
  // again for the traced visit.
  WriteKeys(keys, std::string(kCaller) + "\r\x1b");
  const std::vector<std::string> cat = {"cat", "USERS.DAT", "GAMBLERS.VTR"};
  const Input no_input{Input::Kind::kNothing, {}};
  // The results of these two runs are dropped on purpose: they bring the files into the page
  // cache.
  RunToEnd(cat, board, no_input);
  RunToEnd({Door(options), "1"}, board, {Input::Kind::kFile, keys});
  std::vector<int64_t> door_ns, cat_ns;
  LoginCosts costs;
  for (int run = 0; run < runs; ++run) {
    // Door and cat alternate within the loop, so a slow stretch of the machine falls on both
    // medians and not on one of them.
    Usage visit = RunToEnd({Door(options), "1"}, board, {Input::Kind::kFile, keys});
    costs.visits_ended_well = costs.visits_ended_well && visit.exit_status == 0;
    door_ns.push_back(visit.cpu_ns);
    costs.peak_rss_kb = std::max(costs.peak_rss_kb, visit.peak_rss_kb);
    cat_ns.push_back(RunToEnd(cat, board, no_input).cpu_ns);
  }
  costs.door_ns = Median(door_ns);
  costs.cat_ns = Median(cat_ns);
  return costs;
}

void LoginFigures(const Options& options) {
  // At least seven runs, whatever --runs says: the default of 5 becomes 7.
  const int runs = std::max(options.runs, 7);
  std::printf(
      "\nLogin: the caller last in both files; the CPU a visit (name, Esc) costs beyond the same "
      "visit on a board of one user, against what cat of both files costs beyond cat of that "
      "board's; page cache warm, medians of %d runs each, taken in turns\n",
      runs);
  // The baseline. Subtracting its costs takes out what a visit and a cat spend whatever the size
  // of the files, such as starting the process.
  fs::path lone = options.work / "board-1";
  WriteBenchBoard(lone, 1);
  // Grows tenfold and includes the limit itself: the default of 1,000,000 gives boards of 1000,
  // 10,000, 100,000 and 1,000,000 users. A limit under 1000 measures nothing.
  for (size_t users = 1000; users <= options.largest; users *= 10) {
    fs::path board = options.work / ("board-" + std::to_string(users));
    WriteBenchBoard(board, users);
    // The one-user board measured in the same stretch of the run, so that both see the same load.
    const LoginCosts base = MeasureLogins(options, lone, runs);
    const LoginCosts costs = MeasureLogins(options, board, runs);
    // Noise can make the larger board look cheaper, so the difference is held at 0 or more. The
    // cat difference below is held at 1 ns or more because it is the divisor. With 12 ms against 4
    // ms for the door and 9 ms against 1 ms for cat, both extras are 8 ms and the ratio is 1.
    const int64_t door_extra = std::max<int64_t>(0, costs.door_ns - base.door_ns);
    const int64_t cat_extra = std::max<int64_t>(1, costs.cat_ns - base.cat_ns);
    // Smaller boards are reported for the curve, with an empty verdict that cannot fail the run.
    const bool goal = users >= 100'000;
    const double ratio = double(door_extra) / double(cat_extra);
    Report({"login, " + std::to_string(users) + " users and gamblers, beyond one user" +
                (costs.visits_ended_well && base.visits_ended_well ? "" : " (a visit FAILED)"),
            Ms(door_extra) + " (" + Ms(costs.door_ns) + " - " + Ms(base.door_ns) + ")",
            "cat " + Ms(cat_extra) + " (" + Ms(costs.cat_ns) + " - " + Ms(base.cat_ns) + ")",
            Times(ratio), goal ? "<= 1.5 x" : "(the curve)",
            goal ? std::optional(ratio <= 1.5) : std::nullopt});

    // Written by MeasureLogins above, so the trace must come after it.
    fs::path keys = board / "login.keys";
    // Each file is rounded up to its own blocks, since the two record sizes give different block
    // lengths and a read does not span both files.
    uint64_t reference =
        Blocks(fs::file_size(board / "USERS.DAT"), BlockBytes(BbsUserRecord::kSize)) +
        Blocks(fs::file_size(board / "GAMBLERS.VTR"), BlockBytes(GamblerRecord::kSize));
    int64_t reads = SearchReads(options, board, keys);
    double read_ratio = double(reads) / double(reference);
    Report({"  read calls of that login on the two files", std::to_string(reads),
            "bytes / block: " + std::to_string(reference), Times(read_ratio),
            goal ? "<= 1.1 x" : "(the curve)",
            goal ? std::optional(read_ratio <= 1.1) : std::nullopt});
    Report({"  peak RSS of that whole visit", Format("%.1f MB", double(costs.peak_rss_kb) / 1024.0),
            "-", "-", "<= 8 MB", costs.peak_rss_kb <= 8 * 1024});
    // Deleted after the trace, which still runs the door on this board.
    if (users >= 100'000) fs::remove_all(board);  // a gigabyte and more: not kept for later
  }
}

// ---------------------------------------------------------------------------------------------
// Start-up.

void StartUpFigure(const Options& options, const fs::path& board) {
  std::vector<int64_t> door_ns, true_ns;
  // Three times --runs but never under 11: the default of 5 gives 15.
  const int runs = std::max(11, options.runs * 3);
  for (int run = 0; run < runs; ++run) {
    // The empty Input means a pipe. Nothing is sent on it and it stays open, so the door stops at
    // its prompt instead of seeing the end of its input.
    ChildProcess door({Door(options), "1"}, board, {});
    std::vector<std::string> writes;
    if (!door.AwaitKeyWait(writes)) throw std::runtime_error("the door did not reach the prompt");
    // Read while the door is still alive: the figure comes from /proc, and that entry goes away
    // once Kill has reaped the process.
    door_ns.push_back(UsageOf(door.watched()).cpu_ns);
    door.Kill();
    true_ns.push_back(RunToEnd({"/bin/true"}, board, {Input::Kind::kNothing, {}}).cpu_ns);
  }
  double ratio = double(Median(door_ns)) / double(Median(true_ns));
  Report({"start-up CPU to the name prompt (banner wait left out)", Ms(Median(door_ns)),
          "/bin/true " + Ms(Median(true_ns)), Times(ratio), "<= 3 x", ratio <= 3.0});
}

// ---------------------------------------------------------------------------------------------
// A visit key by key.

struct Step {
  const char* name;
  // Sent to the door in a single write, so a sequence or a whole name arrives together.
  std::string keys;
  bool is_figure;             // one of the table's keys
  bool compact_goal = false;  // the compact stream's bytes are held to 1.5 a changed cell
};

// The order matters twice. Each step acts on the screen the one before it left, and the figures
// pair step i of this list with step i of a run, so a run that is to be reported by step must send
// one packet per entry.
const std::vector<Step>& VisitSteps() {
  static const std::vector<Step> steps = {
      {"a typed-ahead name (one packet)", std::string(kCaller) + "\r", true},
      {"menu move (6)", "6", true},
      {"drop-down open (Enter)", "\r", true},
      {"drop-down closed (Esc)", "\x1b", false},
      {"a command: About (?)", "?", false},
      {"menu redraw after the command (Enter)", "\r", true},
      {"game board: Slot Machine (O)", "O", true, true},
      {"leaving the table (Q)", "Q", false},
      {"leaving the casino (Esc)", "\x1b", false},
  };
  return steps;
}

// What one packet of keys made the door do until it waited again.
struct StepOutput {
  std::vector<std::string> writes;
  // The sum of the sizes of `writes`.
  size_t bytes = 0;
  int changed_cells = 0;
};

struct VisitRun {
  std::string stream;  // every byte the door sent, in order
  // One entry per finished packet, in the order sent; `screens` grows along with it, so both share
  // an index.
  std::vector<StepOutput> steps;
  std::vector<ShadowScreen> screens;  // the caller's screen after each step
  Usage usage;
  // Stays false when the door fails to come back to a key wait; the steps finished until then are
  // still in the run.
  bool complete = false;
};

// Compares the two end states, so a cell written again with the same contents, or changed and put
// back within one step, does not count.
int ChangedCells(const ShadowScreen& before, const ShadowScreen& after) {
  int changed = 0;
  for (int row = 1; row <= ShadowScreen::kRows; ++row) {
    for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
      changed += before.At({column, row}) == after.At({column, row}) ? 0 : 1;
    }
  }
  return changed;
}

// Sends the packets one after another, each once the door waits for a key again, and notes what
// each made the door write. Empty `wrapper`: the door runs on its own.
VisitRun RunVisit(const Options& options, const fs::path& board,
                  const std::vector<std::string>& packets,
                  const std::vector<std::string>& wrapper = {},
                  const std::vector<std::string>& flags = {}) {
  // The wrapper's words come first and the door's command line follows as its arguments: strace,
  // its options, the door, "1", then the flags.
  std::vector<std::string> argv = wrapper;
  argv.push_back(Door(options));
  argv.push_back("1");
  argv.insert(argv.end(), flags.begin(), flags.end());
  // With a wrapper, the child process watches the door under it, not strace, so key waits are
  // still recognised.
  ChildProcess door(argv, board, {}, !wrapper.empty());
  VisitRun run;
  ShadowScreen screen;
  std::vector<std::string> writes;
  // What the door draws up to its first prompt goes into the stream and the screen but is charged
  // to no step.
  if (!door.AwaitKeyWait(writes)) return run;
  for (const std::string& write : writes) {
    run.stream += write;
    screen.Feed(write);
  }
  for (size_t i = 0; i < packets.size(); ++i) {
    StepOutput step;
    door.Send(packets[i]);
    bool last = i + 1 == packets.size();
    if (last) {
      // No key follows the last packet, so the input ends here. It must come after Send, which
      // needs the pipe open.
      door.CloseInput();
      for (int quiet = 0; quiet < 50 && ::kill(door.pid(), 0) == 0;) {
        std::vector<std::string> more = door.TakeWrites(milliseconds(100));
        step.writes.insert(step.writes.end(), more.begin(), more.end());
        quiet = more.empty() ? quiet + 1 : 0;
        int status;
        if (::waitpid(door.pid(), &status, WNOHANG | WNOWAIT) != 0 && more.empty()) break;
      }
    } else if (!door.AwaitKeyWait(step.writes)) {
      return run;
    }
    // A copy from before this step's output, so the cells counted below are the ones this step
    // changed.
    ShadowScreen before = screen;
    for (const std::string& write : step.writes) {
      run.stream += write;
      step.bytes += write.size();
      screen.Feed(write);
    }
    step.changed_cells = ChangedCells(before, screen);
    // Setting the variable to anything, even to nothing, prints the 80-column view after each
    // packet as text.
    if (std::getenv("VANTORRA_FIGURES_SCREENS") != nullptr) {
      std::printf("--- after packet %zu (%zu writes)\n", i, step.writes.size());
      for (int row = 1; row <= ShadowScreen::kRows; ++row) {
        std::printf("%s\n", screen.TextAt({1, row}, ShadowScreen::kColumns).c_str());
      }
    }
    // The step is moved away here, so whatever reads it has to stand above.
    run.steps.push_back(std::move(step));
    run.screens.push_back(screen);
  }
  std::vector<std::string> rest = door.TakeWrites();
  // Late output is added to the stream alone; the bytes and screen of the last step do not include
  // it.
  for (const std::string& write : rest) run.stream += write;
  run.usage = door.Wait();
  // Means that all packets were sent and the door has ended. Whether it ended well is in
  // usage.exit_status.
  run.complete = true;
  return run;
}

// A copy of the installation as it was made, so that every visit starts from the same files.
fs::path FreshCopy(const fs::path& board, const std::string& name) {
  // Beside the board, not inside it. An earlier copy of the same name is removed first, so nothing
  // a previous visit wrote is carried over.
  fs::path copy = board.parent_path() / name;
  fs::remove_all(copy);
  fs::create_directories(copy);
  // The files only: a door killed by the measurements may leave its watch socket behind.
  for (const fs::directory_entry& entry : fs::directory_iterator(board)) {
    // Stays at the top level: the contents of subfolders are not copied.
    if (entry.is_regular_file()) fs::copy_file(entry.path(), copy / entry.path().filename());
  }
  return copy;
}

std::vector<std::string> OneKeyAtATime() {
  std::vector<std::string> packets;
  for (const Step& step : VisitSteps()) packets.push_back(step.keys);
  return packets;
}

// The same keys typed ahead: each packet runs up to an Esc (an Esc inside a packet would start a
// sequence).
std::vector<std::string> TypedAhead() {
  // Starts with one empty packet to append to. The steps give two packets: the name, CR, 6, CR,
  // Esc, and then ?, CR, O, Q, Esc. The last Esc opens a third, which is dropped below as empty.
  std::vector<std::string> packets(1);
  for (const Step& step : VisitSteps()) {
    packets.back() += step.keys;
    if (step.keys.find('\x1b') != std::string::npos) packets.emplace_back();
  }
  if (packets.back().empty()) packets.pop_back();
  return packets;
}

// For each packet of keys, the write calls from the read that took it to the door's next wait (a
// key wait or a delay), in a traced visit.
std::vector<int> WritesUntilTheNextWait(const std::vector<std::string>& trace) {
  std::vector<int> writes;
  bool counting = false;
  for (const std::string& line : trace) {
    // Lines that end in 0 (end of input) or a negative result (an error) brought no key and open
    // no count.
    if (line.rfind("read(0", 0) == 0 && line.find(") = 0") == std::string::npos &&
        line.find(") = -") == std::string::npos) {
      // One count per successful read of the keys. KeyFigures takes count i for step i, which
      // holds as long as the door takes each packet in one read.
      writes.push_back(0);
      counting = true;
    } else if (line.rfind("ppoll(", 0) == 0 || line.rfind("clock_nanosleep(", 0) == 0) {
      // Writes after the wait has begun belong to the clock or to a delay, not to the key: read,
      // write, ppoll, write counts 1.
      counting = false;
    } else if (counting && (line.rfind("write(1", 0) == 0 || line.rfind("sendto(1", 0) == 0)) {
      // The door sends to a socket without blocking: sendto there, write elsewhere.
      ++writes.back();
    }
  }
  return writes;
}

void KeyFigures(const VisitRun& run, const std::vector<int>& traced_writes) {
  // Two different visits meet here: write counts come from the traced one, bytes and cells from
  // the one without strace. The shorter of the two lists ends the loop.
  for (size_t i = 0; i < run.steps.size() && i < traced_writes.size(); ++i) {
    const Step& step = VisitSteps()[i];
    if (!step.is_figure) continue;
    int writes = traced_writes[i];
    const StepOutput& out = run.steps[i];
    // The reference is a door that writes byte by byte: 1 write for 400 bytes is a ratio of
    // 0.0025. A step without output gives 0 rather than a division by zero.
    Report({std::string("write calls, ") + step.name, std::to_string(writes),
            "one per byte: " + std::to_string(out.bytes),
            Times(out.bytes ? double(writes) / double(out.bytes) : 0), "exactly 1", writes == 1});
  }
  for (size_t i = 0; i < run.steps.size(); ++i) {
    const Step& step = VisitSteps()[i];
    if (!step.is_figure) continue;
    const StepOutput& out = run.steps[i];
    Report({std::string("bytes, ") + step.name, std::to_string(out.bytes),
            "changed cells: " + std::to_string(out.changed_cells),
            out.changed_cells ? Times(double(out.bytes) / out.changed_cells) : "-", "report",
            std::nullopt});
  }
}

std::string FirstDifference(const std::string& a, const std::string& b) {
  // The position counts from 0. "abc" and "abd" differ from byte 2; when one text begins with the
  // other, it is the length of the shorter.
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  return "differ from byte " + std::to_string(at) + " (" + std::to_string(a.size()) + " and " +
         std::to_string(b.size()) + " bytes)";
}

// The system calls of a traced visit from the read of its last key to its end, and whether every
// record went to its file in one write.
void LeavingFigures(const std::vector<std::string>& lines, bool complete) {
  // Ends at the last read of descriptor 0 whose line shows "= 1". The closing Esc is a single
  // byte, so its read matches, and a later read at the end of the input, "= 0", does not.
  size_t last_key = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("read(0", 0) == 0 && lines[i].find("= 1") != std::string::npos) {
      last_key = i;
    }
  }
  std::map<std::string, int> calls;
  int total = 0, waits = 0, record_writes = 0, whole_record_writes = 0;
  // The closing > ties each name to the path that strace -y prints for a descriptor, so the same
  // name inside written data without it is not taken for the file.
  const std::map<std::string, size_t> record_sizes = {{"GAMBLERS.VTR>", GamblerRecord::kSize},
                                                      {"USERS.DAT>", BbsUserRecord::kSize},
                                                      {"TGAMBLER.VTR>", TodayRecord::kSize},
                                                      {"BESTGAMB.VTR>", BestGamblersRecord::kSize}};
  for (size_t i = last_key + 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Lines with + or - in front are strace's notes on exits and signals, not calls.
    if (line.empty() || line[0] == '+' || line[0] == '-') continue;
    std::string name = line.substr(0, line.find('('));
    if (name == "clock_nanosleep" || name == "nanosleep") {
      // Timed sleeps are counted apart and left out of the total; a delay made with ppoll stays in
      // it.
      ++waits;
      continue;
    }
    ++calls[name];
    ++total;
    if (name != "write" && name != "pwrite64") continue;
    for (const auto& [file, size] : record_sizes) {
      if (line.find(file) == std::string::npos) continue;
      ++record_writes;
      // The result stands after the last equals sign and a blank. It must equal the record size
      // exactly: a short write, a failed one or several records in one call counts as a record
      // write but not as a whole one.
      std::string result = line.substr(line.rfind('=') + 2);
      whole_record_writes += std::strtoul(result.c_str(), nullptr, 10) == size ? 1 : 0;
    }
  }
  std::string kinds;
  for (const auto& [name, count] : calls) kinds += name + " " + std::to_string(count) + ", ";
  // Cuts off the comma and blank after the last name.
  if (!kinds.empty()) kinds.resize(kinds.size() - 2);
  Report({"leaving: system calls from the last key to the end", std::to_string(total),
          "(" + std::to_string(waits) + " timed waits left out)", "-", "report", std::nullopt});
  std::printf("    %s\n", kinds.c_str());
  // Needs at least one record write, so an empty trace, where 0 equals 0, does not pass.
  Report({"  records written, each in one write of one record", std::to_string(record_writes),
          std::to_string(whole_record_writes) + " in one write", "-", "one write each",
          complete && record_writes > 0 && record_writes == whole_record_writes});
}

bool SameCells(const ShadowScreen& a, const ShadowScreen& b) {
  for (int row = 1; row <= ShadowScreen::kRows; ++row) {
    for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
      if (!(a.At({column, row}) == b.At({column, row}))) return false;
    }
  }
  // The cursor counts as part of the screen: equal cells with the cursor elsewhere are not the
  // same.
  return a.cursor() == b.cursor();
}

// The same keys with --compact: the bytes each key costs against the cells it changes, and the
// caller's screen after every key against the one the exact stream drew.
void CompactFigures(const Options& options, const fs::path& board, const VisitRun& exact) {
  // Starts from a fresh copy like the exact visit, so the stream format is the difference under
  // test and not the files.
  VisitRun compact =
      RunVisit(options, FreshCopy(board, "compact"), OneKeyAtATime(), {}, {"--compact"});
  if (!compact.complete) throw std::runtime_error("the compact visit did not finish");
  for (size_t i = 0; i < compact.steps.size(); ++i) {
    const Step& step = VisitSteps()[i];
    if (!step.is_figure) continue;
    const StepOutput& out = compact.steps[i];
    const double ratio = out.changed_cells ? double(out.bytes) / out.changed_cells : 0;
    // Indexing the exact run by i relies on VisitFigures having checked that it is complete and
    // sent the same packets.
    Report({std::string("bytes, --compact, ") + step.name,
            std::to_string(out.bytes) + " (exact " + std::to_string(exact.steps[i].bytes) + ")",
            "changed cells: " + std::to_string(out.changed_cells), Times(ratio),
            step.compact_goal ? "<= 1.5 x" : "report",
            step.compact_goal ? std::optional(ratio <= 1.5) : std::nullopt});
  }
  size_t same = 0;
  for (size_t i = 0; i < compact.screens.size() && i < exact.screens.size(); ++i) {
    same += SameCells(compact.screens[i], exact.screens[i]) ? 1 : 0;
  }
  // Both lengths are compared as well, because the loop above stops at the shorter list and would
  // pass over a missing screen.
  Report({"--compact: the caller's screen after each key", std::to_string(same) + " the same",
          std::to_string(exact.screens.size()) + " keys, exact stream", "-", "every one",
          same == exact.screens.size() && compact.screens.size() == exact.screens.size()});
  Report({"--compact: bytes of the whole visit", std::to_string(compact.stream.size()),
          "exact " + std::to_string(exact.stream.size()),
          Times(double(compact.stream.size()) / double(exact.stream.size())), "report",
          std::nullopt});
}

void VisitFigures(const Options& options, const fs::path& board) {
  std::printf(
      "\nA visit key by key (each packet sent once the door waits again); output through "
      "a packet socket, one message per write call; write calls counted by strace up to "
      "the door's next wait\n");
  // Kept beside the copies, because FreshCopy empties the folder it fills.
  fs::path trace = board.parent_path() / "visit.trace";
  // No filter on the calls here: the key figures need reads, writes and waits, and LeavingFigures
  // counts every kind. Signal lines are turned off.
  VisitRun traced = RunVisit(options, FreshCopy(board, "traced"), OneKeyAtATime(),
                             {"strace", "-y", "-o", trace.string(), "-e", "signal=none"});
  std::vector<std::string> trace_lines = Lines(ReadText(trace));
  VisitRun unbatched = RunVisit(options, FreshCopy(board, "one-key"), OneKeyAtATime());
  // Checked before any figure is made, since the later functions compare runs step by step.
  if (!unbatched.complete || !traced.complete) {
    throw std::runtime_error("the visit key by key did not finish");
  }
  KeyFigures(unbatched, WritesUntilTheNextWait(trace_lines));
  VisitRun typed_ahead = RunVisit(options, FreshCopy(board, "typed-ahead"), TypedAhead());
  // How keys are grouped into packets must not show in the output. An unfinished visit fails even
  // if its bytes agree so far.
  bool same = typed_ahead.complete && typed_ahead.stream == unbatched.stream;
  Report({"byte stream, keys typed ahead vs one key at a time",
          same ? "identical" : FirstDifference(typed_ahead.stream, unbatched.stream),
          std::to_string(unbatched.stream.size()) + " bytes", "-", "identical", same});
  CompactFigures(options, board, unbatched);
  LeavingFigures(trace_lines, traced.complete);
}

// ---------------------------------------------------------------------------------------------
// Idle at the menu.

// A key loop that never blocks: it asks for a key with no time-out again and again.
pid_t StartBusyKeyLoop() {
  // Nothing is written to this pipe, so each poll finds no key and returns at once. That makes the
  // child a measure of what a polling door would use.
  int quiet[2];
  if (::pipe(quiet) != 0) throw std::runtime_error("pipe");
  pid_t pid = ::fork();
  if (pid == 0) {
    pollfd key{quiet[0], POLLIN, 0};
    for (;;) ::poll(&key, 1, 0);
  }
  ::close(quiet[0]);
  // The child loops until it is killed; the caller has to kill and reap it.
  return pid;
}

// The time of day in seconds, for counting the second and minute boundaries of a window.
double RealSeconds() {
  timespec now{};
  // The wall clock, because whole seconds and minutes of the day are counted; a steady clock
  // starts at an arbitrary point.
  clock_gettime(CLOCK_REALTIME, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct Boundaries {
  int64_t seconds = 0;
  int64_t minutes = 0;
};

Boundaries Crossed(double start, double end) {
  // Counts boundaries passed, not time elapsed: from 10.9 to 12.1 is 1.2 s but crosses 11 and 12,
  // so 2 seconds. From 59.5 to 60.5 crosses one minute.
  return {int64_t(std::floor(end)) - int64_t(std::floor(start)),
          int64_t(std::floor(end / 60)) - int64_t(std::floor(start / 60))};
}

// The system calls of a running program over a window, by name (strace -c).
std::map<std::string, int64_t> StraceCalls(pid_t pid, int window_seconds, const fs::path& folder) {
  fs::path summary = folder / "idle.summary";
  // Blocks for the whole window. The interrupt makes strace print its summary and let go of the
  // process, which goes on running.
  RunToEnd({"timeout", "-s", "INT", std::to_string(window_seconds), "strace", "-c", "-o",
            summary.string(), "-p", std::to_string(pid)},
           folder, {Input::Kind::kNothing, {}});
  std::map<std::string, int64_t> calls;
  for (const std::string& line : Lines(ReadText(summary))) {
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    // % time, seconds, usecs/call, calls, [errors,] name
    if (words.size() < 5 || words[0].find_first_not_of("0123456789.") != std::string::npos ||
        words.back() == "total") {
      continue;
    }
    // The count is the fourth word and the name the last, with or without the errors column
    // between them. Headings and rulers were dropped because their first word is not a number.
    calls[words.back()] = std::strtoll(words[3].c_str(), nullptr, 10);
  }
  return calls;
}

// The label is more than text: one that contains "on" allows one further call for each minute
// crossed, so "status line on" gets that allowance and "status line off" does not.
void IdleWindow(ChildProcess& door, const fs::path& board, int window_seconds,
                const std::string& label) {
  pid_t busy = StartBusyKeyLoop();
  // Gives the new process time to get into its loop before the first reading.
  std::this_thread::sleep_for(milliseconds(200));
  RunningUsage door_before = UsageOf(door.watched());
  RunningUsage busy_before = UsageOf(busy);
  auto start = std::chrono::steady_clock::now();
  double real_start = RealSeconds();
  while (std::chrono::steady_clock::now() - start < seconds(window_seconds)) {
    // Keeps the door's output socket drained during the window; the writes themselves are thrown
    // away.
    door.TakeWrites(milliseconds(500));
  }
  // Both second readings come before the busy loop is killed, as its /proc entry is gone once it
  // is reaped.
  RunningUsage door_after = UsageOf(door.watched());
  RunningUsage busy_after = UsageOf(busy);
  Boundaries crossed = Crossed(real_start, RealSeconds());
  double elapsed_ns = double(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
          .count());
  ::kill(busy, SIGKILL);
  ::waitpid(busy, nullptr, 0);
  // CPU time over elapsed time is the share of one core: 15 ms in a 30 s window is 0.0005, printed
  // as 0.0500 %, half of what the goal allows.
  double door_core = double(door_after.cpu_ns - door_before.cpu_ns) / elapsed_ns;
  double busy_core = double(busy_after.cpu_ns - busy_before.cpu_ns) / elapsed_ns;
  int64_t wake_ups = door_after.wake_ups - door_before.wake_ups;
  Report({"idle at the menu, " + label + ": CPU", Format("%.4f %% of a core", door_core * 100),
          "busy key loop " + Format("%.1f %%", busy_core * 100), Times(door_core / busy_core),
          "<= 0.1 %", door_core <= 0.001});
  // Held to the second boundaries passed rather than to the window's length, since a 30 s window
  // can cross 31 of them.
  Report({"  wake-ups", std::to_string(wake_ups),
          std::to_string(crossed.seconds) + " seconds ticked",
          Times(double(wake_ups) / double(crossed.seconds)), "<= 1 a second",
          wake_ups <= crossed.seconds});

  double strace_start = RealSeconds();
  // A window of its own, because being traced would add to the CPU time and wake-ups measured in
  // the first one.
  std::map<std::string, int64_t> calls = StraceCalls(door.watched(), window_seconds, board);
  crossed = Crossed(strace_start, RealSeconds());
  int64_t total = 0;
  std::string kinds;
  for (const auto& [name, count] : calls) {
    total += count;
    kinds += name + " " + std::to_string(count) + ", ";
  }
  if (!kinds.empty()) kinds.resize(kinds.size() - 2);
  // Attaching strace breaks into the wait under way: that first call is not the door's own.
  int64_t own = total - (calls.count("restart_syscall") ? calls["restart_syscall"] : 0);
  // The status line shows the time of day: once a minute it must be written.
  int64_t allowed = crossed.seconds + (label.find("on") != std::string::npos ? crossed.minutes : 0);
  Report(
      {"  system calls (strace -c, a second window)", std::to_string(own),
       std::to_string(crossed.seconds) + " s, " + std::to_string(crossed.minutes) + " min ticked",
       Times(double(own) / double(crossed.seconds)), "<= 1 a second", own <= allowed});
  std::printf("    %s\n", kinds.c_str());
}

void IdleFigures(const Options& options, const fs::path& board) {
  std::printf("\nIdle at the menu, %d s windows\n", options.idle_seconds);
  // Local play: the keys sent are the local keyboard's, so that F1 shows the status line.
  ChildProcess door({Door(options), "--local", "1"}, board, {});
  std::vector<std::string> writes;
  door.AwaitKeyWait(writes);
  door.Send(std::string(kCaller) + "\r");
  if (!door.AwaitKeyWait(writes)) throw std::runtime_error("the door did not reach the menu");
  IdleWindow(door, board, options.idle_seconds, "status line off");
  // All three bytes go in one write, so the door can read them as one key and not as a lone Esc.
  door.Send("\x1bOP");  // F1: the SysOp's status line, page 1
  door.AwaitKeyWait(writes);
  IdleWindow(door, board, options.idle_seconds, "status line on");
  // The door is still at the menu and was never asked to leave, so it is ended by force.
  door.Kill();
}

// ---------------------------------------------------------------------------------------------

Options ParseOptions(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "Usage: vantorra_figures BIN_DIR [--idle-seconds S] [--largest USERS] "
                 "[--runs N] [--only startup|visit|idle|watch|players|disk|nodes|slots|login]\n");
    std::exit(2);
  }
  Options options;
  options.bin = fs::absolute(argv[1]);
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string name = argv[i];
    long value = std::strtol(argv[i + 1], nullptr, 10);
    if (name == "--idle-seconds") options.idle_seconds = int(value);
    if (name == "--largest") options.largest = size_t(value);
    if (name == "--runs") options.runs = int(value);
    if (name == "--only") options.only = argv[i + 1];
  }
  return options;
}

}  // namespace
}  // namespace vtr::bench

int main(int argc, char** argv) {
  using namespace vtr::bench;
  Options options = ParseOptions(argc, argv);
  char folder[] = "/tmp/vantorra-figures-XXXXXX";
  if (::mkdtemp(folder) == nullptr) return 1;
  options.work = folder;
  int exit_code = 0;
  try {
    PrintMachine();
    PrintLoad("at the start");
    fs::path board = options.work / "board";
    WriteBenchBoard(board, 1000);
    auto wanted = [&](const char* part) { return options.only.empty() || options.only == part; };
    if (wanted("startup")) StartUpFigure(options, board);
    if (wanted("visit")) VisitFigures(options, board);
    if (wanted("idle")) IdleFigures(options, board);
    if (wanted("watch")) WatchFigures(options, board);
    if (wanted("players")) TodaysPlayersFigures(options);
    if (wanted("disk")) DiskCallFigures(options);
    if (wanted("nodes")) ManyNodesFigures(options);
    if (wanted("slots")) JournalSlotFigures(options);
    if (wanted("login")) LoginFigures(options);
    PrintLoad("at the end");
    PrintTable();
    for (const Row& row : ReportedRows()) exit_code |= row.holds == false ? 1 : 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vantorra_figures: %s\n", error.what());
    exit_code = 1;
  }
  if (std::getenv("VANTORRA_FIGURES_KEEP") == nullptr) {
    fs::remove_all(options.work);
  } else {
    std::printf("The measurements' files are kept in %s\n", folder);
  }
  return exit_code;
}

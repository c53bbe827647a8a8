// The login's searches in process: both files searched for the caller, last in each, beside the
// reference of reading both files whole in cat's blocks, in the same iteration.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "figures/bench_board.h"
#include "platform/files/posix_file_system.h"
#include "store/record_search.h"

namespace vtr::bench {
namespace {

using SteadyClock = std::chrono::steady_clock;

// What `cat FILE > /dev/null` does with a file: reads it in blocks of 128 KiB.
void ReadWhole(const std::filesystem::path& path) {
  // Static, so the 128 KiB are allocated and zeroed at the first call only, and later timed reads
  // don't pay for them.
  static std::vector<char> block(128 * 1024);
  int fd = ::open(path.c_str(), O_RDONLY);
  while (::read(fd, block.data(), block.size()) > 0) {
  }
  ::close(fd);
}

// Goes through a floating-point duration, so parts of a second survive: 1,500,000 ns gives 0.0015.
double Seconds(SteadyClock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

void BM_LoginSearchCallerLast(benchmark::State& state) {
  const size_t users = size_t(state.range(0));
  // The process id keeps benchmark processes running at the same time out of each other's folders.
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("vantorra-login-bench-" + std::to_string(::getpid()));
  WriteBenchBoard(folder, users);
  PosixFileSystem files;
  double search_seconds = 0, read_seconds = 0;
  for (auto _ : state) {
    // The timed span takes in opening and closing both record files, as ReadWhole's span does, so
    // the two sides compare like with like.
    auto start = SteadyClock::now();
    RecordFile user_file = RecordFile::Open(files, folder / "USERS.DAT", BbsUserRecord::kSize);
    auto user = FindBbsUserNamed(user_file, kCaller);
    user_file.Close();
    RecordFile gamblers = RecordFile::Open(files, folder / "GAMBLERS.VTR", GamblerRecord::kSize);
    auto gambler = FindGamblerNamed(gamblers, kCaller);
    gamblers.Close();
    auto searched = SteadyClock::now();
    ReadWhole(folder / "USERS.DAT");
    ReadWhole(folder / "GAMBLERS.VTR");
    auto read = SteadyClock::now();
    // Checked after the last clock reading, so the check adds to neither sum.
    if (!user.record || !gambler.record) state.SkipWithError("the caller was not found");
    search_seconds += Seconds(searched - start);
    read_seconds += Seconds(read - searched);
    // Works with UseManualTime below: the reference reads stay out of the reported time.
    state.SetIterationTime(Seconds(searched - start));
  }
  // kAvgIterations divides the sum by the iterations: 0.5 s over 100 iterations shows as 5 ms.
  state.counters["search_ms"] =
      benchmark::Counter(search_seconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["cat_ms"] =
      benchmark::Counter(read_seconds * 1e3, benchmark::Counter::kAvgIterations);
  // A quotient of sums, so the iteration count cancels out; below 1 the searches beat the whole
  // reads.
  state.counters["ratio"] = search_seconds / read_seconds;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoginSearchCallerLast)
    ->Arg(1000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vtr::bench

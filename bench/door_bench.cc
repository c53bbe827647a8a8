// Speed of the paths every screen goes through: the door's output into the shadow screen and
// the terminal buffer, the key decoder, and a whole menu screen.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "casino/door_defaults.h"
#include "casino/menu.h"
#include "door/message_line.h"
#include "door/output.h"
#include "door/startup.h"
#include "init/shipped_menus.h"
#include "platform/files/posix_file_system.h"
#include "platform/screen/console.h"
#include "platform/screen/shadow_screen.h"
#include "platform/terminal/key_decoder.h"
#include "support/fake_clock.h"
#include "support/scripted_random.h"
#include "visit/visit.h"

namespace vtr {
namespace {

// A terminal that only counts what it is given.
class CountingTerminal final : public Terminal {
 public:
  // The total is never reset, so it grows over a whole run; the counters below divide it by the
  // number of passes.
  void Write(std::string_view bytes) override { written += bytes.size(); }
  void Flush() override {}
  // Hands back a default event at once, so nothing here can block on a key.
  KeyEvent WaitKey(std::chrono::milliseconds) override { return {}; }
  size_t written = 0;
};

// One screen takes the line in every pass, so the cursor and cells left by one pass are where the
// next begins.
void BM_ShadowScreenFeed(benchmark::State& state) {
  std::string line = "\x1b[0;1;33;44mPlease Make Your Bets  \x1b[0;37;40m";
  line += std::string(40, '\xc4');
  line += "\r\n";
  ShadowScreen screen;
  for (auto _ : state) {
    screen.Feed(line);
    benchmark::DoNotOptimize(screen.cursor_row());
  }
  // Each pass feeds 87 bytes: 12 and 10 for the two colour sequences, 23 of text, 40 of line
  // drawing, 2 for the line end.
  state.SetBytesProcessed(int64_t(state.iterations() * line.size()));
}
BENCHMARK(BM_ShadowScreenFeed);

// Mixes plain characters with escape sequences of three and five bytes. The result is built anew
// in each pass, so its allocation is timed too.
void BM_DecodeKeys(benchmark::State& state) {
  const std::string keys = "SYSOP\r\x1b[A\x1b[B\x1bOP\x1b[21~2468\x7f\r\n";
  for (auto _ : state) {
    DecodedKeys decoded = DecodeKeys(keys, 100);
    benchmark::DoNotOptimize(decoded.keys.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * keys.size()));
}
BENCHMARK(BM_DecodeKeys);

void BM_DoorWriteSameColour(benchmark::State& state) {
  CountingTerminal terminal;
  testing::FakeClock clock;
  Console console(terminal, Charset::kCp437);
  std::ostringstream errors;
  Door door(console, clock, errors);
  SetCasinoDoorDefaults(door, nullptr);
  for (auto _ : state) {
    // Goes back to the same spot, so that each pass overwrites the same cells instead of moving on
    // across the screen.
    DoorGotoXY(door, 10, 18);
    DoorWrite(door, kMessageColour, "Waiting For Your Command                                ");
  }
  // kAvgIterations divides by the passes: 6400 bytes over 100 passes would show as 64.
  state.counters["bytes/write"] =
      benchmark::Counter(double(terminal.written), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DoorWriteSameColour);

void BM_DrawMainMenu(benchmark::State& state) {
  CountingTerminal terminal;
  testing::FakeClock clock;
  testing::ScriptedRandom random;
  Console console(terminal, Charset::kUtf8);
  std::ostringstream errors;
  Door door(console, clock, errors);
  SetCasinoDoorDefaults(door, nullptr);
  PosixFileSystem files;
  Visit visit(door, random, files, ".");
  // Done once, before the loop, so filling the menus is not in the measured time.
  FillShippedMenus(visit.setup);
  visit.user.Name = "JOHN SMITH-JONES";
  for (auto _ : state) {
    DrawMainMenu(visit);
    // Part of the pass, so that output still buffered in the console reaches the terminal and its
    // count.
    console.Flush();
  }
  state.counters["bytes/screen"] =
      benchmark::Counter(double(terminal.written), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawMainMenu);

}  // namespace
}  // namespace vtr

// Defines main, so it has to stand outside the namespaces.
BENCHMARK_MAIN();

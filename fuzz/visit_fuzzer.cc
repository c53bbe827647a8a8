// A whole visit in-process, on files kept in memory: a board installed as the tests install it,
// then damaged by the fuzzer (bytes overwritten, files cut short or grown, replaced by folders,
// removed, or failing), and a caller typing the fuzzer's keys, pausing, and finally hanging up.
// No input may crash the door, fault under the sanitizers, leave a file open, or let an error
// escape the door's own end-of-run handling.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "casino/driver.h"
#include "fuzz_terminal.h"
#include "platform/screen/console.h"
#include "platform/terminal/terminal.h"
#include "platform/time/random_source.h"
#include "support/fake_clock.h"
#include "support/memory_file_system.h"
#include "support/visit_fixture.h"

namespace {

using vtr::testing::FileOperation;
using vtr::testing::MemoryFileSystem;

void Require(bool condition) {
  if (!condition) std::abort();
}

// Draws from a small generator seeded by the fuzzer: every game sees some sequence of cards.
class FuzzRandom final : public vtr::RandomSource {
 public:
  explicit FuzzRandom(uint64_t seed) : state_(seed | 1) {}
  void Reseed(const vtr::DateTime&) override {}
  uint32_t Below(uint32_t range) override {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return range == 0 ? 0 : uint32_t(state_ % range);
  }

 private:
  uint64_t state_;
};

const std::filesystem::path kFolder = "/casino";
const std::array<const char*, 8> kFiles = {"SETUP.VTR",    "GAMBLERS.VTR", "USERS.DAT",
                                           "RENEGADE.DAT", "BESTGAMB.VTR", "TGAMBLER.VTR",
                                           "DORINFO1.DEF", "PROG_ERR.LOG"};
constexpr std::array<int, 8> kErrors = {EIO, ENOSPC, EACCES, EISDIR, ELOOP, EMFILE, ENXIO, EINTR};
const std::array<const char*, 4> kNames = {"SYSOP", "JOHN SMITH-JONES", "MARY LOU", "NOBODY"};

vtr::GamblerRecord Gambler(const std::string& name, uint16_t account, uint16_t loan) {
  vtr::GamblerRecord gambler = vtr::testing::KnownGambler(name);
  gambler.Account = {account, account, account};
  gambler.Loan = {loan, loan, loan};
  return gambler;
}

// The board of the tests, with the drop file of node 1 named, and two gamblers known.
void Install(MemoryFileSystem& files) {
  vtr::SetupRecord setup = vtr::testing::TestSetup();
  setup.DropFilePath[0] = "DORINFO1.DEF";
  auto setup_bytes = Encode(setup);
  files.SetFile(kFolder / "SETUP.VTR", {setup_bytes.begin(), setup_bytes.end()});
  files.SetFile(kFolder / "USERS.DAT",
                vtr::testing::RecordBytes(std::vector<vtr::BbsUserRecord>{
                    vtr::testing::TestUser("SYSOP", 120, 500, 0, 255),
                    vtr::testing::TestUser("JOHN SMITH-JONES", 100, 200, 100, 50),
                    vtr::testing::TestUser("MARY LOU", 60, 80, 0, 30, "03-14-70")}));
  files.SetFile(
      kFolder / "RENEGADE.DAT",
      vtr::testing::RecordBytes(std::vector<vtr::BbsConfigRecord>{vtr::testing::TestConfig(1000)}));
  files.SetFile(kFolder / "GAMBLERS.VTR",
                vtr::testing::RecordBytes(std::vector<vtr::GamblerRecord>{
                    Gambler("SYSOP", 300, 0), Gambler("JOHN SMITH-JONES", 40, 25)}));
  std::string drop =
      "1\r\nTHE BBS\r\nJOHN\r\nSMITH-JONES\r\nCOM1\r\n9600\r\nJOHN\r\nSMITH-JONES\r\n";
  files.SetFile(kFolder / "DORINFO1.DEF", {drop.begin(), drop.end()});
}

// One damage to one file, as the fuzzer chooses it.
void Damage(MemoryFileSystem& files, FuzzedDataProvider& input) {
  const std::filesystem::path path = kFolder / kFiles[input.ConsumeIntegralInRange<size_t>(0, 7)];
  std::vector<uint8_t> bytes = files.HasFile(path) ? files.FileBytes(path) : std::vector<uint8_t>{};
  const size_t offset = input.ConsumeIntegral<uint16_t>();
  switch (input.ConsumeIntegralInRange(0, 4)) {
    case 0: {  // bytes overwritten (or added at the end)
      std::vector<uint8_t> patch = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange(1, 64));
      size_t at = offset % (bytes.size() + 1);
      if (at + patch.size() > bytes.size()) bytes.resize(at + patch.size());
      std::copy(patch.begin(), patch.end(), bytes.begin() + std::ptrdiff_t(at));
      files.SetFile(path, bytes);
      break;
    }
    case 1:  // cut short or grown
      bytes.resize(offset % (bytes.size() + 512));
      files.SetFile(path, bytes);
      break;
    case 2:  // a folder in the file's place
      files.RemoveFile(path);
      files.AddFolder(path);
      break;
    case 3:
      files.RemoveFile(path);
      break;
    case 4: {  // an operation on the file fails, at once or later
      auto operation = static_cast<FileOperation>(input.ConsumeIntegralInRange(0, 5));
      int error = kErrors[input.ConsumeIntegralInRange<size_t>(0, kErrors.size() - 1)];
      files.Fail(operation, path, error, input.ConsumeIntegralInRange(0, 3));
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  MemoryFileSystem files(kFolder);
  Install(files);
  const int damages = input.ConsumeIntegralInRange(0, 6);
  for (int i = 0; i < damages; ++i) Damage(files, input);

  vtr::testing::FakeClock clock;
  clock.Set(input.ConsumeIntegralInRange(1980, 2099), input.ConsumeIntegralInRange(1, 12),
            input.ConsumeIntegralInRange(1, 28), input.ConsumeIntegralInRange(0, 23),
            input.ConsumeIntegralInRange(0, 59), input.ConsumeIntegralInRange(0, 59));
  FuzzRandom random(input.ConsumeIntegral<uint64_t>());
  const std::string node = std::to_string(input.ConsumeIntegralInRange(0, 5));
  const size_t name = input.ConsumeIntegralInRange<size_t>(0, kNames.size());
  std::vector<uint8_t> keys;
  if (name < kNames.size()) {
    keys.assign(kNames[name], kNames[name] + std::char_traits<char>::length(kNames[name]));
    keys.push_back('\r');
  }
  std::vector<uint8_t> typed = input.ConsumeRemainingBytes<uint8_t>();
  keys.insert(keys.end(), typed.begin(), typed.end());

  vtr::fuzz::FuzzTerminal terminal(keys, [&clock](auto pause) { clock.Advance(pause); });
  vtr::Console console(terminal, vtr::Charset::kCp437);
  vtr::Environment environment = [](std::string_view) { return std::optional<std::string>(); };
  std::ostringstream errors;
  vtr::Platform platform{terminal,
                         clock,
                         random,
                         files,
                         environment,
                         kFolder,
                         {"vantorra", node},
                         errors,
                         vtr::Charset::kCp437};
  const int exit_code = vtr::RunVantorra(platform, console);
  Require(exit_code >= 0 && exit_code <= 255);
  Require(files.OpenFiles() == 0);
  return 0;
}

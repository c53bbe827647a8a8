// The whole setup program on a damaged SETUP.VTR (the shipped one with bytes overwritten, cut short
// or grown), kept in memory, and the fuzzer's keys: every editor may be opened and every field
// typed into, and the save may meet a full disk. No input may crash the program or fault under
// the sanitizers; the file keeps its length, and stays as it was unless the SysOp saved (or a
// failing save could not put back what it had written).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/records.h"
#include "fuzz_terminal.h"
#include "init/shipped_setup.h"
#include "setup/setup_program.h"
#include "support/memory_file_system.h"

namespace {

using vtr::testing::FileOperation;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The shipped SETUP.VTR with the fuzzer's damage: patches of bytes, then a new length.
std::vector<uint8_t> DamagedSetup(FuzzedDataProvider& input) {
  static const auto shipped = vtr::Encode(vtr::ShippedSetup(1));
  std::vector<uint8_t> file(shipped.begin(), shipped.end());
  const int patches = input.ConsumeIntegralInRange(0, 8);
  for (int i = 0; i < patches; ++i) {
    const size_t at = input.ConsumeIntegralInRange<size_t>(0, file.size() - 1);
    std::vector<uint8_t> patch = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange(1, 64));
    std::copy_n(patch.begin(), std::min(patch.size(), file.size() - at), file.begin() + at);
  }
  if (input.ConsumeBool()) file.resize(input.ConsumeIntegralInRange<size_t>(0, file.size() + 64));
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::vector<uint8_t> file = DamagedSetup(input);
  const bool full_disk = input.ConsumeBool();
  const int writes_before_full = input.ConsumeIntegralInRange(0, 3);
  const std::vector<uint8_t> keys = input.ConsumeRemainingBytes<uint8_t>();

  vtr::testing::MemoryFileSystem files("/casino");
  const std::string path = std::string("/casino/") + vtr::kSetupFileName;
  files.SetFile(path, file);
  if (full_disk) files.Fail(FileOperation::kWrite, path, ENOSPC, writes_before_full);
  auto open_console = [&keys] {
    vtr::ConsoleOpening opening;
    opening.terminal = std::make_unique<vtr::fuzz::FuzzTerminal>(keys, [](auto) {});
    return opening;
  };
  std::ostringstream out;
  std::ostringstream err;
  const int exit_code = vtr::RunSetupProgram({}, files, "/casino", open_console, out, err);

  const std::vector<uint8_t> after = files.FileBytes(path);
  Require(after.size() == file.size());
  if (exit_code != 0 && !full_disk) Require(after == file);
  Require(files.OpenFiles() == 0);
  return 0;
}

// The whole setup program on a damaged SETUP.VTR (the shipped one with bytes overwritten, cut short
// or grown) and the fuzzer's keys: every editor may be opened and every field typed into. No input
// may crash it or fault under the sanitizers, and the file is either left as it was or holds a
// whole record after EXit.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/records.h"
#include "fuzz_terminal.h"
#include "init/shipped_setup.h"
#include "setup/setup_program.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// One folder for the whole run, in memory when the machine has /dev/shm.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/vantorra-setup-fuzz-XXXXXX";
    Require(::mkdtemp(pattern.data()) != nullptr);
    return std::filesystem::path(pattern);
  }();
  return folder;
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(std::filesystem::file_size(path));
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  return bytes;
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
  const std::vector<uint8_t> keys = input.ConsumeRemainingBytes<uint8_t>();
  const std::filesystem::path path = Folder() / vtr::kSetupFileName;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  }
  auto open_console = [&keys] {
    vtr::ConsoleOpening opening;
    opening.terminal = std::make_unique<vtr::fuzz::FuzzTerminal>(keys, [](auto) {});
    return opening;
  };
  std::ostringstream out;
  std::ostringstream err;
  const int exit_code = vtr::RunSetupProgram({}, Folder(), open_console, out, err);

  const std::vector<uint8_t> after = ReadAll(path);
  if (exit_code == 0) {
    Require(after.size() == vtr::SetupRecord::kSize);
  } else {
    Require(after == file);
  }
  return 0;
}

// The drop-file readers: any bytes as DORINFO1.DEF, DOOR.SYS or DOOR32.SYS give a user or a
// problem, without a fault. A user's names are in upper case, trimmed, each on one line; a file
// read from the disk gives what its text gives, and is closed again. Any folder package and any
// text read as a package's quirks say give no fault either.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "board/drop_file.h"
#include "support/memory_file_system.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void RequireTidyName(const std::string& name) {
  const std::string_view blanks = " \t\r\n";
  for (char c : name) Require(!(c >= 'a' && c <= 'z') && c != '\n');
  if (name.empty()) return;
  Require(blanks.find(name.front()) == std::string_view::npos);
  Require(blanks.find(name.back()) == std::string_view::npos);
}

const std::array<const char*, 4> kNames = {"DORINFO1.DEF", "DOOR.SYS", "door32.sys", "CALLER.TXT"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string name = kNames[input.ConsumeIntegralInRange<size_t>(0, kNames.size() - 1)];
  // The folder's package, every one of them and kUnknown.
  const auto folder =
      vtr::BoardPackage(input.ConsumeIntegralInRange<size_t>(0, vtr::kBoardPackageNames.size()));
  const std::string text = input.ConsumeRemainingBytesAsString();

  vtr::Result<vtr::DropFileUser> parsed = vtr::ParseDropFile(text, name, folder);
  Require(parsed.ok() || !parsed.problem().empty());
  if (parsed.ok()) {
    RequireTidyName(parsed.value().real_name);
    RequireTidyName(parsed.value().handle);
    RequireTidyName(parsed.value().caller_name);
    Require(parsed.value().user_number != 0u);
    Require(!parsed.value().minutes_unknown || !parsed.value().minutes_left);
    (void)parsed.value().Names("SYSOP");
    (void)vtr::HandedOverSocket(parsed.value());
  }

  vtr::testing::MemoryFileSystem files;
  files.SetFile("/casino/" + name, std::vector<uint8_t>(text.begin(), text.end()));
  vtr::Result<vtr::DropFileUser> read = vtr::ReadDropFile(files, "/casino/" + name, folder);
  Require(read.ok() == parsed.ok());
  Require(files.OpenFiles() == 0);
  return 0;
}

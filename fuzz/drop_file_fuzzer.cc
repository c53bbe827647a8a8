// The drop-file reader: any bytes as the drop file give a caller's name or nothing, without a
// fault; a name is in upper case, trimmed, and on one line.
#include <cstdlib>
#include <string>
#include <vector>

#include "casino/drop_file.h"
#include "support/memory_file_system.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vtr::testing::MemoryFileSystem files;
  files.SetFile("/casino/DORINFO1.DEF", std::vector<uint8_t>(data, data + size));
  std::optional<std::string> name = vtr::ReadDropFileName(files, "/casino/DORINFO1.DEF");
  if (name) {
    const std::string_view blanks = " \t\r\n";
    for (char c : *name) Require(!(c >= 'a' && c <= 'z') && c != '\n');
    if (!name->empty()) {
      Require(blanks.find(name->front()) == std::string_view::npos);
      Require(blanks.find(name->back()) == std::string_view::npos);
    }
  }
  Require(files.OpenFiles() == 0);
  return 0;
}

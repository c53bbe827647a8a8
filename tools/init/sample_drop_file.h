#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vtr {

// `vantorra-init --sample-drop-file PATH [--name NAME] [--node N] [--minutes M] [--level L]
// [--owner USER[:GROUP]] [--force]`: writes a DOOR32.SYS for trying a door folder by hand, as a
// BBS writes one for a caller on a local connection. `arguments` follow "--sample-drop-file".
// Returns the exit code: 0 written, 1 refused (the file exists) or failed, 2 bad arguments.
int WriteSampleDropFile(std::vector<std::string> arguments, std::ostream& out, std::ostream& err);

// The file's text for a caller: every line ends in CR LF.
struct SampleCaller {
  std::string name = "SYSOP";
  unsigned node = 1;
  unsigned minutes = 60;
  unsigned level = 100;
};
std::string SampleDropFileText(const SampleCaller& caller);

}  // namespace vtr

#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/process/result.h"
#include "platform/terminal/charset.h"
#include "platform/terminal/terminal.h"

namespace vtr {

// The SysOp's terminal the watcher draws on.
struct WatchTerminal {
  std::unique_ptr<Terminal> terminal;
  Charset charset = Charset::kCp437;
};

// The key that leaves the watcher: Ctrl-] (as telnet's escape).
inline constexpr char kLeaveWatchKey = '\x1d';

// A node in play and the gambler there (empty while the visit is still at the name prompt).
struct NodeInPlay {
  uint8_t node = 0;
  std::string gambler;
  friend bool operator==(const NodeInPlay&, const NodeInPlay&) = default;
};
// The nodes of the door folder whose door answers, in node order.
std::vector<NodeInPlay> NodesInPlay(const std::filesystem::path& folder);

// `vantorra-watch [NODE]` in the door folder (arguments without the program's name): with no
// argument the nodes in play are listed on `out`; with a node, its local screen is drawn live on
// the terminal and the keys typed there go to the door as the local keyboard's, until Ctrl-] or
// the end of the visit. Gives the exit code: 0, or 1 with the reason on `errors`.
int RunWatchProgram(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                    const std::function<Result<WatchTerminal>()>& open_terminal, std::ostream& out,
                    std::ostream& errors);

}  // namespace vtr

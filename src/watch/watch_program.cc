/*
 * Takes vantorra-watch from its arguments to its exit code. Without a node it connects in turn to
 * the endpoints in the folder and prints the doors that answer. With one it connects, opens the
 * terminal, waits for the door's first answer and loops in WatchNode, drawing screens and sending
 * keys. The connection is registered with the terminal, so one wait serves both. Connecting comes
 * before the terminal is opened, and the closing message after it is given up.
 */
#include "watch/watch_program.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <span>
#include <system_error>

#include "common/version.h"
#include "platform/screen/console.h"
#include "watch/watch_connection.h"
#include "watch/watch_usage.h"

namespace vtr {

namespace {

// How long a door is given to answer with its screen when the nodes are listed.
constexpr int kAnswerMilliseconds = 2000;
// How the watcher's time on a node ended.
enum class WatchEnd { kLeft, kVisitEnded, kGaveWay };
// Resets the colours and clears the screen; neither sequence moves the cursor, so WatchNode puts
// it at the top left itself when it leaves.
constexpr char kResetAndClear[] = "\x1b[0m\x1b[2J";

void Show(Console& console, const watch::ScreenFrame& frame) {
  console.PutCells({1, 1}, std::span<const Cell>(frame.cells));
  console.SetCursor(frame.cursor);
}

int ListNodes(const std::filesystem::path& folder, std::ostream& out) {
  std::vector<NodeInPlay> nodes = NodesInPlay(folder);
  if (nodes.empty()) {
    out << "No node is in play.\n";
    return 0;
  }
  out << "Node  Gambler\n";
  for (const NodeInPlay& node : nodes) {
    std::string number = std::to_string(node.node);
    // Right-aligns the number under the four letters of "Node": 7 gets three blanks, 12 gets two.
    // The min keeps the unsigned subtraction from wrapping on a longer number.
    out << std::string(4 - std::min<size_t>(4, number.size()), ' ') << number << "  "
        << (node.gambler.empty() ? "(at the name prompt)" : node.gambler) << "\n";
  }
  return 0;
}

// Draws the node until Ctrl-], the end of the visit or the terminal's, or until the door gives
// this watcher's place to another; `first` is the screen that came before the terminal was taken.
WatchEnd WatchNode(WatchConnection& connection, Terminal& terminal, Charset charset,
                   const std::optional<watch::ScreenFrame>& first) {
  Console console(terminal, charset);
  terminal.WatchAlso(&connection);
  console.Write(kResetAndClear);
  if (first) Show(console, *first);
  WatchEnd end = WatchEnd::kLeft;
  for (;;) {
    // Taken before closed() is looked at, so the last screen of a visit is drawn even when the
    // door has already gone.
    if (auto frame = connection.TakeScreen()) Show(console, *frame);
    if (connection.closed()) {
      end = connection.refusal() ? WatchEnd::kGaveWay : WatchEnd::kVisitEnded;
      break;
    }
    // Bounded by the presence interval, so SayStillHere gets its turn even when neither a key nor
    // a screen comes.
    KeyEvent event = console.WaitKey(watch::kPresenceInterval);
    connection.SayStillHere();
    if (event.kind == KeyEvent::Kind::kClosed) break;
    if (event.kind != KeyEvent::Kind::kKey) continue;
    // An extended key whose code happens to equal Ctrl-] is not the leave key; it goes to the
    // door.
    if (!event.key.extended() && event.key.code == kLeaveWatchKey) break;
    connection.SendKey(event.key);
  }
  // Unregistered before returning, so the terminal keeps no pointer to the connection.
  terminal.WatchAlso(nullptr);
  console.Write(kResetAndClear);
  console.SetCursor({1, 1});
  console.Flush();
  return end;
}

std::string EndText(WatchEnd end, uint8_t node) {
  const std::string number = std::to_string(node);
  switch (end) {
    case WatchEnd::kVisitEnded:
      return "the visit on node " + number + " has ended";
    case WatchEnd::kGaveWay:
      return "left node " + number + ": a newer watcher took the place of this one, silent for " +
             std::to_string(watch::kSilenceAllowed.count()) + " s";
    case WatchEnd::kLeft:
      break;
  }
  return "left node " + number;
}

}  // namespace

std::vector<NodeInPlay> NodesInPlay(const std::filesystem::path& folder) {
  std::vector<NodeInPlay> nodes;
  std::error_code error;
  // With the error code a folder that cannot be opened gives an empty walk, hence an empty list,
  // not an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::optional<uint8_t> node = watch::NodeOfEndpointName(entry.path().filename().string());
    if (!node) continue;
    // Lives for one turn of the loop, so each door is let go before the next is asked.
    WatchConnection connection;
    if (!WatchConnection::Connect(folder, *node, connection).ok()) continue;
    // A door that sends neither a screen nor a refusal within 2 s is left out. The waits follow
    // one another, so three silent doors cost up to 6 s.
    if (auto frame = connection.AwaitScreen(kAnswerMilliseconds)) {
      nodes.push_back({*node, frame->gambler});
    } else if (connection.refusal()) {
      nodes.push_back({*node, connection.refusal()->gambler});  // watched by its most watchers
    }
  }
  // The directory gives its entries in no particular order.
  std::sort(nodes.begin(), nodes.end(),
            [](const NodeInPlay& a, const NodeInPlay& b) { return a.node < b.node; });
  return nodes;
}

int RunWatchProgram(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                    const std::function<Result<WatchTerminal>()>& open_terminal, std::ostream& out,
                    std::ostream& errors) {
  // The flags count only when alone: `--help 3` falls through to the usage text on `errors` and
  // exit code 1.
  if (arguments.size() == 1 && arguments[0] == "--help") {
    out << WatchUsage();
    return 0;
  }
  if (arguments.size() == 1 && arguments[0] == "--version") {
    out << "vantorra-watch (" << kProductName << ") " << kVersion << "\n";
    return 0;
  }
  if (arguments.empty()) return ListNodes(folder, out);
  std::optional<uint8_t> node = watch::ParseNode(arguments[0]);
  if (arguments.size() > 1 || !node) {
    errors << WatchUsage();
    return 1;
  }
  WatchConnection connection;
  if (Status connected = WatchConnection::Connect(folder, *node, connection); !connected.ok()) {
    errors << "vantorra-watch: " << connected.problem() << "\n";
    return 1;
  }
  WatchEnd end = WatchEnd::kLeft;
  std::optional<watch::RefusalNotice> refused;
  {
    // Owns the terminal until the block ends. `connection` is declared outside the block and so
    // outlives the terminal it is registered with.
    Result<WatchTerminal> opening = open_terminal();
    if (!opening.ok()) {
      errors << "vantorra-watch: " << opening.problem() << "\n";
      return 1;
    }
    WatchTerminal& opened = opening.value();
    // The door answers at once with its screen, or with why it does not take this watcher.
    const std::optional<watch::ScreenFrame> first = connection.AwaitScreen(kAnswerMilliseconds);
    // A refusal at this point means the node is full: nothing is drawn and the exit code is 1. One
    // that comes later, inside WatchNode, ends as kGaveWay with exit code 0.
    refused = connection.refusal();
    if (!refused) end = WatchNode(connection, *opened.terminal, opened.charset, first);
  }
  // Said once the terminal is the SysOp's own again.
  if (refused) {
    errors << "vantorra-watch: node " << int(*node) << " already has "
           << int(refused->most_watchers) << " watchers\n";
    return 1;
  }
  out << "vantorra-watch: " << EndText(end, *node) << "\n";
  return 0;
}

}  // namespace vtr

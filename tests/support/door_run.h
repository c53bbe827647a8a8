#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/process/result.h"
#include "platform/screen/local_link.h"
#include "platform/screen/shadow_screen.h"
#include "support/visit_fixture.h"

namespace vtr::testing {

// The whole door program run in-process on the fixture's scripted terminal, fake clock and
// working folder, as the BBS would start it.
class DoorRunFixture : public VisitFixture {
 protected:
  explicit DoorRunFixture(Storage storage = Storage::kDisk) : VisitFixture(storage) {}

  int RunDoor(std::vector<std::string> arguments = {"vantorra", "1"});

  std::map<std::string, std::string> environment;
  // The file system the door reaches the folder through, when not the folder's own (one that
  // counts the calls).
  FileSystem* through = nullptr;
  // Whether the door is started at a terminal (its standard input and output), as the BBS or the
  // SysOp would start it.
  bool at_terminal = true;
  // The node's endpoint for watchers, when the test watches the node.
  LocalLink* watch = nullptr;
  // What the door's start found of the caller's connection (board/connection.h).
  Status connection;
};

// What a caller sees of the screen: every character with its colours, blanks with their
// background only (a blank's foreground does not show).
std::string VisibleScreen(const ShadowScreen& screen);
// The attribute byte of a cell: blink << 7 | background << 4 | foreground.
constexpr uint8_t Ink(int foreground, int background) {
  return static_cast<uint8_t>(background << 4 | foreground);
}

}  // namespace vtr::testing

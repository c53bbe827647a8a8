#include "watch/watch_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/watch/unix_socket.h"
#include "platform/watch/watch_endpoint.h"
#include "support/result_matchers.h"
#include "support/temp_dir.h"

namespace vtr {
namespace {

using testing::IsOk;
using testing::TempDir;

// Doors that serve their endpoints on a thread of their own while the test lists the nodes.
class RunningDoors {
 public:
  // The doors are borrowed and must outlive this object. The thread is started in the body, when
  // every member it uses has been initialised.
  explicit RunningDoors(std::vector<WatchEndpoint*> doors) : doors_(std::move(doors)) {
    thread_ = std::thread([this] {
      while (!stop_) {
        for (WatchEndpoint* door : doors_) {
          std::vector<pollfd> watched;
          door->AddToWait(watched);
          // The short timeout bounds how long an idle door delays the next one and how long the
          // destructor waits for the loop to see stop_.
          if (::poll(watched.data(), watched.size(), 10) > 0) door->Serve(watched);
        }
      }
    });
  }
  ~RunningDoors() {
    // Must be set before the join, or the loop would never end. It is atomic because the two
    // threads share it without a lock.
    stop_ = true;
    thread_.join();
  }

 private:
  std::vector<WatchEndpoint*> doors_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

Result<WatchTerminal> NoTerminal() { return Problem("no terminal in this test"); }

TEST(WatchProgramTest, ListsTheNodesInPlayWithTheirGamblers) {
  TempDir dir;
  ShadowScreen screen;
  WatchEndpoint node1(dir.path()), node3(dir.path());
  ASSERT_THAT(node3.Open(3), IsOk());
  ASSERT_THAT(node1.Open(1), IsOk());
  node1.SetGamblerName("Mary Lou");
  node1.Show(&screen);
  node3.Show(&screen);
  // A door that died on node 2, and a file that only bears an endpoint's name on node 4.
  int dead = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
  sockaddr_un address = *SocketAddress(dir / "watch-node2.sock");
  ASSERT_EQ(::bind(dead, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(dead);
  testing::WriteFileBytes(dir / "watch-node4.sock", {'x'});

  std::ostringstream out, errors;
  {
    RunningDoors doors({&node1, &node3});
    EXPECT_EQ(NodesInPlay(dir.path()), (std::vector<NodeInPlay>{{1, "Mary Lou"}, {3, ""}}));
    EXPECT_EQ(RunWatchProgram({}, dir.path(), NoTerminal, out, errors), 0);
  }
  EXPECT_EQ(out.str(), "Node  Gambler\n   1  Mary Lou\n   3  (at the name prompt)\n");
  EXPECT_EQ(errors.str(), "");
}

TEST(WatchProgramTest, AFolderWithoutDoorsHasNoNodeInPlay) {
  TempDir dir;
  std::ostringstream out, errors;
  EXPECT_EQ(RunWatchProgram({}, dir.path(), NoTerminal, out, errors), 0);
  EXPECT_EQ(out.str(), "No node is in play.\n");
}

struct ArgumentCase {
  std::vector<std::string> arguments;
  int exit_code;
  std::string out;     // the start of what goes to standard output
  std::string errors;  // the start of what goes to standard error
};

TEST(WatchProgramTest, AnswersItsArguments) {
  // "256" is one past the highest node, 255, and gets the usage text. "3" is a valid node, so it
  // fails later, for want of a door in the empty folder.
  const ArgumentCase cases[] = {
      {{"--version"}, 0, "vantorra-watch (Vantorra) 1.00\n", ""},
      {{"--help"}, 0, "Usage: vantorra-watch [NODE]\n", ""},
      {{"one"}, 1, "", "Usage: vantorra-watch [NODE]\n"},
      {{"256"}, 1, "", "Usage: vantorra-watch [NODE]\n"},
      {{"1", "2"}, 1, "", "Usage: vantorra-watch [NODE]\n"},
      {{"3"}, 1, "", "vantorra-watch: no door is running on node 3\n"},
  };
  TempDir dir;
  for (const ArgumentCase& c : cases) {
    std::ostringstream out, errors;
    EXPECT_EQ(RunWatchProgram(c.arguments, dir.path(), NoTerminal, out, errors), c.exit_code)
        << c.arguments[0];
    EXPECT_TRUE(out.str().starts_with(c.out)) << out.str();
    EXPECT_TRUE(errors.str().starts_with(c.errors)) << errors.str();
    // Every string starts with the empty one, so a case that expects no errors needs this exact
    // comparison.
    if (c.errors.empty()) {
      EXPECT_EQ(errors.str(), "");
    }
  }
}

TEST(WatchProgramTest, AWatcherWithoutATerminalSaysWhyAndLeavesTheDoorAlone) {
  TempDir dir;
  WatchEndpoint door(dir.path());
  ASSERT_THAT(door.Open(1), IsOk());
  std::ostringstream out, errors;
  EXPECT_EQ(RunWatchProgram({"1"}, dir.path(), NoTerminal, out, errors), 1);
  EXPECT_EQ(errors.str(), "vantorra-watch: no terminal in this test\n");
  EXPECT_TRUE(door.open());
}

// A terminal that takes everything and has no keys: the watcher's terminal where it is not drawn.
class QuietTerminal final : public Terminal {
 public:
  void Write(std::string_view) override {}
  void Flush() override {}
  KeyEvent WaitKey(std::chrono::milliseconds) override { return {KeyEvent::Kind::kClosed}; }
};

Result<WatchTerminal> Quiet() {
  return WatchTerminal{std::make_unique<QuietTerminal>(), Charset::kCp437};
}

// A node that has its most watchers (none of them silent yet) still shows in the list, and a
// further watcher is told why it is not taken instead of hearing that the visit has ended.
TEST(WatchProgramTest, ANodeWithItsMostWatchersIsListedAndTurnsAFurtherWatcherAwayWithWhy) {
  TempDir dir;
  ShadowScreen screen;
  WatchEndpoint node1(dir.path());
  ASSERT_THAT(node1.Open(1), IsOk());
  node1.SetGamblerName("Mary Lou");
  node1.Show(&screen);
  std::ostringstream listed, refused, errors;
  std::vector<int> watchers;
  {
    RunningDoors doors({&node1});
    for (size_t i = 0; i < WatchEndpoint::kMostWatchers; ++i) {
      watchers.push_back(ConnectTo(dir / "watch-node1.sock"));
      ASSERT_GE(watchers.back(), 0);
      // Taken once the door has sent it the screen.
      pollfd readable{watchers.back(), POLLIN, 0};
      ASSERT_EQ(::poll(&readable, 1, 5000), 1);
    }
    EXPECT_EQ(RunWatchProgram({}, dir.path(), NoTerminal, listed, errors), 0);
    EXPECT_EQ(RunWatchProgram({"1"}, dir.path(), Quiet, refused, errors), 1);
  }
  for (int fd : watchers) ::close(fd);
  EXPECT_EQ(listed.str(), "Node  Gambler\n   1  Mary Lou\n");
  EXPECT_EQ(refused.str(), "");
  EXPECT_EQ(errors.str(), "vantorra-watch: node 1 already has 4 watchers\n");
}

}  // namespace
}  // namespace vtr

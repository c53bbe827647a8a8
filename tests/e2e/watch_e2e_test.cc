// A remote visit on node 1 (a DOOR32.SYS on the command line) under one pseudo-terminal, the
// caller's, and `vantorra-watch 1` under another, the SysOp's.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "common/bbs_records.h"
#include "common/records.h"
#include "platform/screen/shadow_screen.h"
#include "platform/watch/unix_socket.h"
#include "support/drop_files.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;

const std::string kDoor = std::string(VANTORRA_BIN_DIR) + "/vantorra";
const std::string kWatch = std::string(VANTORRA_BIN_DIR) + "/vantorra-watch";
constexpr char kF1[] = "\x1bOP";
constexpr char kLeaveWatcher[] = "\x1d";  // Ctrl-]
// Compared with a whole RowText, so a single stray character in the row fails the check.
const std::string kBlankRow(ShadowScreen::kColumns, ' ');

// The screen a terminal shows after everything a program sent it.
ShadowScreen ScreenOf(const PtySession& session) {
  // Each call replays all the output collected so far on a new screen, so the result is a
  // snapshot. After more output has been taken in, call it again; for a program that may still be
  // sending, call Drain first.
  ShadowScreen screen;
  screen.Feed(session.output());
  return screen;
}

// The same installation as for a local visit, plus a DOOR32.SYS. Passing that file to the door is
// what makes the visit a remote one, with a separate local screen for the watcher.
class WatchEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFileBytes(dir / "USERS.DAT",
                   RecordBytes(std::vector<BbsUserRecord>{TestUser("SYSOP", 120, 500, 0, 255),
                                                          TestUser("MARY LOU", 100, 80, 40, 30)}));
    WriteFileBytes(dir / "RENEGADE.DAT",
                   RecordBytes(std::vector<BbsConfigRecord>{TestConfig(1000)}));
    auto setup = Encode(TestSetup());
    WriteFileBytes(dir / "SETUP.VTR", {setup.begin(), setup.end()});
    std::string drop_file = Door32SysText("Mary Lou", "Mary Lou", "\r\n");
    WriteFileBytes(dir / "door32.sys", {drop_file.begin(), drop_file.end()});
  }

  // The caller on node 1, logged in and at the menu.
  PtySession StartVisit() {
    PtySession caller = PtySession::Start(kDoor, {"1", (dir / "door32.sys").string()}, dir.path());
    // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void and this
    // one returns the session.
    EXPECT_TRUE(caller.WaitForOutput("Please Enter Your Name : ", 10s)) << caller.output();
    EXPECT_TRUE(caller.Send("mary lou\r"));
    EXPECT_TRUE(caller.WaitForOutput("Waiting For Your Command", 15s)) << caller.output();
    return caller;
  }

  // Takes what the program has sent meanwhile, if anything.
  static void Drain(PtySession& session, std::chrono::milliseconds wait = 300ms) {
    // No program here sends this text, so the call cannot end with a match and its result is
    // ignored. What counts is the output collected while it waits.
    session.WaitForOutput("\x01never sent\x01", wait);
  }

  // The watcher of node 1, once it shows the whole of the node's row 25.
  PtySession StartWatcher() {
    PtySession watcher = PtySession::Start(kWatch, {"1"}, dir.path());
    EXPECT_TRUE(watcher.WaitForOutput("Current Gambler : ", 10s)) << watcher.output();
    // The label "Current Gambler : " arrives before the end of the row, so the screen is looked at
    // again until columns 70 to 77 hold the node. After 50 tries of 100 ms, about 5 seconds, the
    // watcher is returned as it is and the test's own checks decide.
    for (int tries = 0; tries < 50 && ScreenOf(watcher).TextAt({70, 25}, 8) != "Node : 1";
         ++tries) {
      Drain(watcher, 100ms);
    }
    return watcher;
  }

  void LeaveCasino(PtySession& caller) {
    ASSERT_TRUE(caller.Send("\x1b"));
    EXPECT_TRUE(caller.WaitForOutput("Returning to ", 10s)) << caller.output();
    EXPECT_EQ(caller.Wait(10s), 0);
  }

  TempDir dir;
};

TEST_F(WatchEndToEnd, TheCallerIsSentNoLocalRowsAndTheSysopKeysAreNotTheCallers) {
  PtySession caller = StartVisit();
  // F1 from the caller, then a menu move: once the move is shown, F1 has been read.
  ASSERT_TRUE(caller.Send(kF1));
  ASSERT_TRUE(caller.Send("6"));
  ASSERT_TRUE(caller.WaitForOutput(" Bank ", 10s)) << caller.output();
  Drain(caller);
  ShadowScreen screen = ScreenOf(caller);
  // Had the caller's F1 been served, row 24 would now begin with "Program started on:", as it does
  // on the watcher's screen in the next test.
  EXPECT_EQ(screen.TextAt({1, 24}, 16), "\xb2\xb1\xb0 Status Bar :") << screen.Dump();
  EXPECT_EQ(screen.RowText(25), kBlankRow) << screen.Dump();
  EXPECT_EQ(screen.RowText(1), kBlankRow) << screen.Dump();
  // This searches the raw output and not the final screen, so local text that was sent and then
  // overwritten would be found too.
  for (const char* local_only : {"Port :", "Current Gambler :", "Flags:", "Program started on"}) {
    EXPECT_EQ(caller.output().find(local_only), std::string::npos) << local_only;
  }
  LeaveCasino(caller);
}

TEST_F(WatchEndToEnd, TheWatcherShowsTheLocalScreenAndServesTheStatusLine) {
  PtySession caller = StartVisit();
  PtySession watcher = StartWatcher();
  ShadowScreen local = ScreenOf(watcher);
  EXPECT_EQ(local.TextAt({5, 25}, 27), "Current Gambler : Mary Lou ") << local.Dump();
  EXPECT_EQ(local.TextAt({70, 25}, 8), "Node : 1") << local.Dump();
  EXPECT_EQ(local.TextAt({6, 1}, 7), "Port : ") << local.Dump();
  Drain(caller);
  // Drained first, so that bytes still on their way from the login are not mistaken later for an
  // effect of the SysOp's keys.
  const std::string caller_before = caller.output();
  // Rows 2-24 of the two screens are the same.
  ShadowScreen remote = ScreenOf(caller);
  for (int row = 2; row <= 24; ++row) {
    for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
      // Rows 1 and 25 are left out because they are local only and blank for the caller. Whole
      // cells are compared, not just characters, and ASSERT stops at the first difference so that
      // the two dumps are printed once.
      ASSERT_EQ(remote.At({column, row}), local.At({column, row}))
          << "column " << column << ", row " << row << "\ncaller:\n"
          << remote.Dump() << "\nwatcher:\n"
          << local.Dump();
    }
  }

  ASSERT_TRUE(watcher.Send(kF1));
  ASSERT_TRUE(watcher.WaitForOutput("Flags:", 10s)) << watcher.output();
  // local is a snapshot from before F1, so the screen has to be built again from the longer
  // output.
  local = ScreenOf(watcher);
  EXPECT_EQ(local.TextAt({2, 25}, 6), "Flags:") << local.Dump();
  EXPECT_EQ(local.TextAt({2, 24}, 19), "Program started on:") << local.Dump();
  Drain(caller);
  EXPECT_EQ(caller.output(), caller_before) << "the caller was sent something for the SysOp's F1";

  // Ctrl-] ends the watcher only. The visit goes on, which LeaveCasino then proves by leaving from
  // the caller's side.
  ASSERT_TRUE(watcher.Send(kLeaveWatcher));
  EXPECT_TRUE(watcher.WaitForOutput("left node 1", 10s)) << watcher.output();
  EXPECT_EQ(watcher.Wait(10s), 0);
  Drain(caller);
  EXPECT_EQ(caller.output(), caller_before) << "the watcher's leaving reached the caller";
  LeaveCasino(caller);
  // Checked after the door has exited, since the socket belongs to the visit and has to disappear
  // with it.
  EXPECT_FALSE(std::filesystem::exists(dir / "watch-node1.sock"));
}

TEST_F(WatchEndToEnd, TheSysopTypesForTheCallerAndTheWatcherEndsWithTheVisit) {
  PtySession caller = StartVisit();
  // Without a node number the watcher lists the visits in progress and exits, so it has to run
  // while the caller is still logged in.
  PtySession list = PtySession::Start(kWatch, {}, dir.path());
  EXPECT_TRUE(list.WaitForOutput("   1  Mary Lou", 10s)) << list.output();
  EXPECT_EQ(list.Wait(10s), 0);

  PtySession watcher = StartWatcher();
  // Esc on the local keyboard leaves the casino, as the caller's Esc would.
  ASSERT_TRUE(watcher.Send("\x1b"));
  EXPECT_TRUE(caller.WaitForOutput("Returning to ", 10s)) << caller.output();
  EXPECT_EQ(caller.Wait(10s), 0);
  // The watcher gets no key of its own to leave: it must notice the end of the visit and still
  // exit with status 0.
  EXPECT_TRUE(watcher.WaitForOutput("the visit on node 1 has ended", 10s)) << watcher.output();
  EXPECT_EQ(watcher.Wait(10s), 0);
}

// The SysOp's status line keeps the door's output off rows 24-25 of the local screen only: a caller
// typing an amount on row 24 goes on typing there while the status line is drawn again.
TEST_F(WatchEndToEnd, TheStatusLineNeverMovesTheCallersCursor) {
  PtySession caller = StartVisit();
  PtySession watcher = StartWatcher();
  ASSERT_TRUE(watcher.Send(kF1));
  ASSERT_TRUE(watcher.WaitForOutput("Flags:", 10s)) << watcher.output();
  ASSERT_TRUE(caller.Send("Q"));  // Deposit Time: the amount is typed on row 24
  Drain(caller, 500ms);
  ASSERT_TRUE(caller.Send("1"));
  ASSERT_TRUE(caller.WaitForOutput("1", 5s));
  const size_t typed_from = caller.output().size();
  std::this_thread::sleep_for(6s);  // the status line's clock is drawn again meanwhile
  ASSERT_TRUE(caller.Send("2"));
  ASSERT_TRUE(caller.WaitForOutput("2", 5s));
  Drain(caller);
  const std::string after = caller.output().substr(typed_from);
  EXPECT_FALSE(std::regex_search(after, std::regex("\x1b\\[[0-9;]*[HfABCD]")))
      << "the caller was sent a cursor move: " << ::testing::PrintToString(after);
  ShadowScreen screen = ScreenOf(caller);
  EXPECT_EQ(screen.cursor().row, 24) << screen.Dump();
  EXPECT_EQ(screen.TextAt({screen.cursor().column - 2, 24}, 2), "12") << screen.Dump();
  ASSERT_TRUE(caller.Send("\r"));
  Drain(caller);
  LeaveCasino(caller);
}

// A node watched by its most watchers turns a further one away with why, and is still listed.
TEST_F(WatchEndToEnd, AWatcherBeyondTheMostIsToldWhyAndTheNodeIsStillListed) {
  PtySession caller = StartVisit();
  std::vector<int> watchers;
  for (int i = 0; i < 4; ++i) {
    watchers.push_back(ConnectTo(dir / "watch-node1.sock"));
    ASSERT_GE(watchers.back(), 0);
    pollfd readable{watchers.back(), POLLIN, 0};
    ASSERT_EQ(::poll(&readable, 1, 10000), 1) << "taken: the door sent its screen";
  }
  PtySession fifth = PtySession::Start(kWatch, {"1"}, dir.path());
  EXPECT_TRUE(fifth.WaitForOutput("vantorra-watch: node 1 already has 4 watchers", 10s))
      << fifth.output();
  EXPECT_EQ(fifth.Wait(10s), 1);
  EXPECT_EQ(fifth.output().find("has ended"), std::string::npos) << fifth.output();
  PtySession list = PtySession::Start(kWatch, {}, dir.path());
  EXPECT_TRUE(list.WaitForOutput("   1  Mary Lou", 10s)) << list.output();
  EXPECT_EQ(list.Wait(10s), 0);
  for (int fd : watchers) ::close(fd);
  LeaveCasino(caller);
}

}  // namespace
}  // namespace vtr::testing

/*
 * Plays both sides of the watch socket in one process: a door's endpoint listening in a temporary
 * directory, and watchers that connect to it by node number. The tests start no thread for the
 * door, so a connection is accepted, a key read or a departure noticed when a test calls
 * ServeOnce, which polls the endpoint's descriptors and lets it serve them. Screens go the other
 * way, from Show to the watchers. Time for the silence and accept limits comes from a member that
 * the tests move on by hand, so these limits are reached without waiting.
 */
#include "platform/watch/watch_endpoint.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/watch/unix_socket.h"
#include "platform/watch/watch_protocol.h"
#include "support/result_matchers.h"
#include "support/temp_dir.h"
#include "watch/watch_connection.h"

namespace vtr {
namespace {

using testing::IsOk;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

// One wait of a program that watches the source's descriptors (the door's or a watcher's).
void ServeOnce(WaitSource& source, int timeout_ms = 200) {
  // The list is built anew for each wait, because watchers come and go and the listener may be
  // left out. On a time-out poll returns 0 and Serve is not called.
  std::vector<pollfd> watched;
  source.AddToWait(watched);
  if (::poll(watched.data(), watched.size(), timeout_ms) > 0) source.Serve(watched);
}

ShadowScreen ScreenShowing(const std::string& text) {
  ShadowScreen screen;
  // The escape sequence moves the cursor to row 2, column 1, so the text lands where RowTwo reads
  // it. Text fed later goes on from where this ends.
  screen.Feed("\x1b[2;1H" + text);
  return screen;
}

std::string RowTwo(const watch::ScreenFrame& frame) {
  std::string text;
  for (int column = 0; column < ShadowScreen::kColumns; ++column) {
    // The cells lie row after row, so the second row starts at index kColumns.
    text += char(frame.cells[ShadowScreen::kColumns + column].character);
  }
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, which makes the result an
  // empty string.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// A socket at `path` that nobody listens on: what a door that died leaves behind.
void LeaveDeadSocket(const std::filesystem::path& path) {
  int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
  sockaddr_un address = *SocketAddress(path);
  // Binding creates the file and closing the descriptor does not remove it. As listen was not
  // called, a connect to the path is refused.
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

class WatchEndpointTest : public ::testing::Test {
 protected:
  // A watcher connected to node 1 and accepted by the door.
  Status ConnectWatcher(WatchConnection& connection) {
    // The kernel completes the connection while it still waits in the listener's queue, so
    // connecting first and accepting afterwards works in one thread. The status returned tells of
    // the connect alone, not of whether the door kept the watcher.
    Status connected = WatchConnection::Connect(dir.path(), 1, connection);
    ServeOnce(endpoint);
    return connected;
  }

  // The door shows `text`, and a watcher that comes now is shown it.
  void ExpectANewWatcherSees(const std::string& text) {
    ShadowScreen screen = ScreenShowing(text);
    endpoint.Show(&screen);
    WatchConnection watcher;
    ASSERT_THAT(ConnectWatcher(watcher), IsOk());
    std::optional<watch::ScreenFrame> frame = watcher.AwaitScreen(1000);
    ASSERT_TRUE(frame);
    EXPECT_EQ(RowTwo(*frame), text);
    // The screen is local to this helper, so the endpoint is told to show none before it goes out
    // of scope.
    endpoint.Show(nullptr);
  }

  // A connection to node 1 that never sends anything, accepted by the door.
  int SilentConnection() {
    int fd = ConnectTo(dir / "watch-node1.sock");
    ServeOnce(endpoint);
    return fd;
  }

  // What the door last said to a connection before closing it, if it said why.
  static std::optional<watch::RefusalNotice> RefusalTo(int fd) {
    std::optional<watch::RefusalNotice> refusal;
    std::string packet;
    // Screens may be queued ahead of the notice, so packets that do not decode as a refusal are
    // passed over. The loop ends when the connection does, or after 20 rounds of at most 10 ms of
    // waiting, so a connection that stays open cannot hang the test.
    for (int round = 0; round < 20 && ReceivePacket(fd, packet) != 0; ++round) {
      if (auto notice = watch::DecodeRefusal(packet)) refusal = notice;
      pollfd readable{fd, POLLIN, 0};
      ::poll(&readable, 1, 10);
    }
    return refusal;
  }

  // The order of these members matters: the endpoint is built last, when its directory and time
  // exist, and destroyed first, so it can remove its socket while the directory is still there.
  TempDir dir;
  // The endpoint's time, moved on by the tests.
  WatchEndpoint::TimePoint now = std::chrono::steady_clock::now();
  WatchEndpoint endpoint{dir.path(), [this] { return now; }};
};

TEST_F(WatchEndpointTest, TheEndpointIsASocketThatOnlyItsUserMayReach) {
  // A known mask is set for the test. The second call of umask puts the old one back and returns
  // the one in force, which must still be 022 after Open. That mask alone would leave a socket at
  // 0755, so the 0600 below has to come from Open.
  mode_t mask = ::umask(022);
  ASSERT_THAT(endpoint.Open(1), IsOk());
  EXPECT_EQ(::umask(mask), mode_t(022)) << "the program's own mask is put back";
  struct stat status {};
  // lstat does not follow a symbolic link, so the file looked at is the one at the path itself.
  ASSERT_EQ(::lstat((dir / "watch-node1.sock").c_str(), &status), 0);
  EXPECT_TRUE(S_ISSOCK(status.st_mode));
  EXPECT_EQ(status.st_mode & 07777, mode_t(0600));
  EXPECT_EQ(status.st_uid, ::geteuid());
}

TEST_F(WatchEndpointTest, TheDoorTakesItsEndpointAwayWhenItEnds) {
  {
    // The inner scope ends this door, and its destructor has to remove the file.
    WatchEndpoint door(dir.path());
    ASSERT_THAT(door.Open(5), IsOk());
    EXPECT_TRUE(std::filesystem::exists(dir / "watch-node5.sock"));
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "watch-node5.sock"));
}

TEST_F(WatchEndpointTest, TheEndpointOfADoorThatDiedIsCleanedUpByTheNextDoorOnTheNode) {
  // A bind to a path that exists fails, so Open has to remove the dead socket before it can listen
  // there.
  LeaveDeadSocket(dir / "watch-node1.sock");
  ASSERT_THAT(endpoint.Open(1), IsOk());
  ExpectANewWatcherSees("after the crash");
}

TEST_F(WatchEndpointTest, AnEndpointADoorStillListensOnIsLeftAlone) {
  ASSERT_THAT(endpoint.Open(1), IsOk());
  // Both doors use the same path. The second has to find out that somebody still listens there and
  // fail without removing the file, since new watchers reach the first door through it.
  WatchEndpoint second(dir.path());
  Status opened = second.Open(1);
  ASSERT_FALSE(opened.ok());
  EXPECT_NE(opened.problem().find("a door is running on node 1 already"), std::string::npos)
      << opened.problem();
  ExpectANewWatcherSees("the first door is still reachable");
}

TEST_F(WatchEndpointTest, AnythingButASocketInTheEndpointsPlaceIsLeftAlone) {
  WriteFileBytes(dir / "outside", {'k', 'e', 'e', 'p'});
  WriteFileBytes(dir / "watch-node1.sock", {'d', 'a', 't', 'a'});
  // Node 1 has a plain file in its place and node 2 a link to one. Both the link and the file it
  // points to are checked afterwards, because following the link would do its damage outside the
  // endpoint's own path.
  std::filesystem::create_symlink(dir / "outside", dir / "watch-node2.sock");
  for (uint8_t node : {1, 2}) {
    Status opened = endpoint.Open(node);
    ASSERT_FALSE(opened.ok()) << int(node);
    EXPECT_NE(opened.problem().find("is in the way"), std::string::npos) << opened.problem();
  }
  EXPECT_EQ(ReadFileBytes(dir / "watch-node1.sock"), (std::vector<uint8_t>{'d', 'a', 't', 'a'}));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "watch-node2.sock"));
  EXPECT_EQ(ReadFileBytes(dir / "outside"), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
}

TEST_F(WatchEndpointTest, AWatcherGetsTheScreenAtOnceThenEachChangeOnly) {
  ASSERT_THAT(endpoint.Open(1), IsOk());
  endpoint.SetGamblerName("Mary Lou");
  ShadowScreen screen = ScreenShowing("menu");
  // The screen is shown before anybody watches; the watcher gets it on being accepted, with no
  // further Show.
  endpoint.Show(&screen);
  WatchConnection watcher;
  ASSERT_THAT(ConnectWatcher(watcher), IsOk());
  std::optional<watch::ScreenFrame> first = watcher.AwaitScreen(1000);
  ASSERT_TRUE(first);
  EXPECT_EQ(RowTwo(*first), "menu");
  EXPECT_EQ(first->gambler, "Mary Lou");
  EXPECT_EQ(first->node, 1);

  endpoint.Show(&screen);
  // The wait is short because no packet is expected, and it has to run out for the test to go on.
  EXPECT_FALSE(watcher.AwaitScreen(50)) << "an unchanged screen is not sent again";
  screen.Feed(" and a game");
  endpoint.Show(&screen);
  std::optional<watch::ScreenFrame> second = watcher.AwaitScreen(1000);
  ASSERT_TRUE(second);
  EXPECT_EQ(RowTwo(*second), "menu and a game");
}

TEST_F(WatchEndpointTest, TwoWatchersBothSeeTheScreenAndBothTypeOnTheLocalKeyboard) {
  ASSERT_THAT(endpoint.Open(1), IsOk());
  ShadowScreen screen = ScreenShowing("both");
  endpoint.Show(&screen);
  WatchConnection first, second;
  ASSERT_THAT(ConnectWatcher(first), IsOk());
  ASSERT_THAT(ConnectWatcher(second), IsOk());
  EXPECT_EQ(endpoint.watchers(), 2u);
  for (WatchConnection* watcher : {&first, &second}) {
    std::optional<watch::ScreenFrame> frame = watcher->AwaitScreen(1000);
    ASSERT_TRUE(frame);
    EXPECT_EQ(RowTwo(*frame), "both");
  }
  EXPECT_FALSE(endpoint.WaitOver());
  first.SendKey(Key{0, 59});
  // Each key is served before the next is sent. With both waiting in one poll, the order would
  // depend on how the endpoint goes through its watchers, and the TakeKey checks below expect the
  // order of sending.
  ServeOnce(endpoint);
  second.SendKey(Key{'x', 0});
  ServeOnce(endpoint);
  EXPECT_TRUE(endpoint.WaitOver()) << "a key from a watcher ends the door's key wait";
  EXPECT_EQ(endpoint.TakeKey(), (Key{0, 59}));
  EXPECT_EQ(endpoint.TakeKey(), (Key{'x', 0}));
  // Keys from both watchers come out of one queue; once it is empty the door's key wait is no
  // longer over.
  EXPECT_EQ(endpoint.TakeKey(), std::nullopt);
  EXPECT_FALSE(endpoint.WaitOver());
}

TEST_F(WatchEndpointTest, AWatcherThatLeavesIsForgottenAndTheOthersGoOn) {
  ASSERT_THAT(endpoint.Open(1), IsOk());
  ShadowScreen screen = ScreenShowing("before");
  endpoint.Show(&screen);
  WatchConnection staying;
  ASSERT_THAT(ConnectWatcher(staying), IsOk());
  {
    WatchConnection leaving;
    ASSERT_THAT(ConnectWatcher(leaving), IsOk());
    EXPECT_EQ(endpoint.watchers(), 2u);
  }
  // Leaving the scope above closed the connection; the endpoint learns of it in this wait.
  ServeOnce(endpoint);
  EXPECT_EQ(endpoint.watchers(), 1u);
  screen.Feed(" after");
  endpoint.Show(&screen);
  std::optional<watch::ScreenFrame> frame = staying.AwaitScreen(1000);
  ASSERT_TRUE(frame);
  EXPECT_EQ(RowTwo(*frame), "before after");
}

// A watcher that stops reading (for a minute, or for good) fills its socket; the door's shows
// still return at once, and when the watcher reads again it gets the latest screen, not every
// screen shown meanwhile.
TEST_F(WatchEndpointTest, AStalledWatcherNeverHoldsUpTheDoorAndGetsTheLatestScreen) {
  ASSERT_THAT(endpoint.Open(1), IsOk());
  // A bare descriptor is used so that the test alone decides when anything is read.
  int watcher = ConnectTo(dir / "watch-node1.sock");
  ASSERT_GE(watcher, 0);
  ServeOnce(endpoint);
  ASSERT_EQ(endpoint.watchers(), 1u);
  constexpr int kScreens = 500;
  ShadowScreen screen;
  for (int shown = 1; shown <= kScreens; ++shown) {
    screen.Feed("\x1b[2;1Hscreen " + std::to_string(shown));
    // Nothing reads during these 500 shows. A Show that waited for room would hang here for good,
    // as the reader is this same thread.
    endpoint.Show(&screen);
  }
  // The watcher reads again: what was queued for it, then what the door sends once it has room.
  int received = 0;
  std::optional<watch::ScreenFrame> last;
  std::string packet;
  // The first round empties the queue and then gives the endpoint a wait in which it can send
  // again; the second reads what that brought. The last packet read has to be screen 500.
  for (int round = 0; round < 3; ++round) {
    while (ReceivePacket(watcher, packet) > 0) {
      ++received;
      last = watch::DecodeScreen(packet);
    }
    ServeOnce(endpoint, 50);
  }
  ::close(watcher);
  ASSERT_TRUE(last) << received << " packets";
  EXPECT_EQ(RowTwo(*last), "screen " + std::to_string(kScreens));
  EXPECT_LT(received, 20) << "the screens a stalled watcher missed were queued for it";
}

TEST_F(WatchEndpointTest, ANodeNobodyWatchesHasOnlyTheListenerInItsWaits) {
  ASSERT_THAT(endpoint.Open(1), IsOk());
  std::vector<pollfd> watched;
  endpoint.AddToWait(watched);
  ASSERT_EQ(watched.size(), 1u);
  EXPECT_EQ(watched[0].events, POLLIN);
  // A time-out of 0 only asks whether something is ready now.
  EXPECT_EQ(::poll(watched.data(), watched.size(), 0), 0) << "nothing wakes an unwatched door";
}

TEST_F(WatchEndpointTest, AWatcherBeyondTheMostIsToldSoWithTheGamblerOnLine) {
  ASSERT_THAT(endpoint.Open(1), IsOk());
  endpoint.SetGamblerName("Mary Lou");
  ShadowScreen screen = ScreenShowing("menu");
  endpoint.Show(&screen);
  std::vector<WatchConnection> watchers(WatchEndpoint::kMostWatchers);
  for (WatchConnection& watcher : watchers) ASSERT_THAT(ConnectWatcher(watcher), IsOk());
  now += watch::kSilenceAllowed - std::chrono::seconds{1};  // none of them silent yet
  WatchConnection fifth;
  // Connecting succeeds even for a watcher with no place: the refusal comes as a packet on the
  // accepted connection, which is then closed.
  ASSERT_THAT(ConnectWatcher(fifth), IsOk());
  EXPECT_FALSE(fifth.AwaitScreen(1000));
  EXPECT_TRUE(fifth.closed());
  ASSERT_TRUE(fifth.refusal());
  EXPECT_EQ(fifth.refusal()->why, watch::Refusal::kFull);
  EXPECT_EQ(fifth.refusal()->node, 1);
  EXPECT_EQ(fifth.refusal()->most_watchers, WatchEndpoint::kMostWatchers);
  EXPECT_EQ(fifth.refusal()->gambler, "Mary Lou");
  EXPECT_EQ(endpoint.watchers(), WatchEndpoint::kMostWatchers);
  for (WatchConnection& watcher : watchers) {
    // The screen sent when each watcher was accepted is still waiting to be read, so the refusal
    // has cost none of them anything.
    ASSERT_TRUE(watcher.AwaitScreen(1000));
    EXPECT_FALSE(watcher.closed());
  }
}

// Connections that only sit there give way, the one silent the longest first, to a newcomer such
// as the SysOp's own watcher; one that has said it is there keeps its place.
TEST_F(WatchEndpointTest, TheWatcherSilentTheLongestGivesWayToANewcomer) {
  ASSERT_THAT(endpoint.Open(1), IsOk());
  ShadowScreen screen = ScreenShowing("menu");
  endpoint.Show(&screen);
  WatchConnection speaking;
  ASSERT_THAT(ConnectWatcher(speaking), IsOk());
  std::vector<int> silent;
  // Counting starts at 1 because the speaking watcher already has a place. The others arrive a
  // second apart, which makes silent[0] the one silent the longest and silent[1] the next.
  for (size_t i = 1; i < WatchEndpoint::kMostWatchers; ++i) {
    silent.push_back(SilentConnection());
    ASSERT_GE(silent.back(), 0);
    now += std::chrono::seconds{1};
  }
  now += watch::kSilenceAllowed;
  // By now the speaking watcher, the first to come, is past the allowance as well. Its key has to
  // be served before the newcomer arrives, or it would be the one to give way.
  speaking.SendKey(Key{'x', 0});
  ServeOnce(endpoint);

  WatchConnection newcomer;
  ASSERT_THAT(ConnectWatcher(newcomer), IsOk());
  std::optional<watch::ScreenFrame> frame = newcomer.AwaitScreen(1000);
  ASSERT_TRUE(frame) << "the newcomer is taken";
  EXPECT_EQ(RowTwo(*frame), "menu");
  EXPECT_EQ(endpoint.watchers(), WatchEndpoint::kMostWatchers);
  std::optional<watch::RefusalNotice> told = RefusalTo(silent[0]);
  ASSERT_TRUE(told) << "the one silent the longest is told why it goes";
  EXPECT_EQ(told->why, watch::Refusal::kGaveWay);
  ASSERT_TRUE(speaking.AwaitScreen(1000)) << "the watcher that spoke keeps its place";
  EXPECT_FALSE(speaking.closed());

  // The newcomer has only just arrived, so the next place to be given up is that of silent[1].
  WatchConnection next;
  ASSERT_THAT(ConnectWatcher(next), IsOk());
  ASSERT_TRUE(next.AwaitScreen(1000));
  EXPECT_EQ(RefusalTo(silent[1])->why, watch::Refusal::kGaveWay);
  for (int fd : silent) ::close(fd);
}

// A loop that connects and closes as fast as it can gets a few accepts a second: once they are
// used up, the listener is out of the door's waits until the second is over, and a watcher that
// comes meanwhile is taken then.
TEST_F(WatchEndpointTest, AcceptingIsBoundedPerSecond) {
  ASSERT_THAT(endpoint.Open(1), IsOk());
  ShadowScreen screen = ScreenShowing("menu");
  endpoint.Show(&screen);
  for (int i = 0; i < WatchEndpoint::kAcceptsPerSecond; ++i) {
    int fd = ConnectTo(dir / "watch-node1.sock");
    ASSERT_GE(fd, 0);
    ::close(fd);
    // The connection is closed before it is served, yet its accept still counts. The tests' time
    // stands still here, so all of them fall in the same second.
    ServeOnce(endpoint);
  }
  std::vector<pollfd> watched;
  endpoint.AddToWait(watched);
  ASSERT_FALSE(watched.empty());
  // poll ignores an entry whose descriptor is negative, so a waiting connection cannot wake the
  // door over and over while it may not accept.
  EXPECT_LT(watched[0].fd, 0) << "the listener is left out of the waits";
  WatchConnection watcher;
  // The connect succeeds because the kernel queues it. The watcher is neither shown a screen nor
  // refused until the listener is served again.
  ASSERT_THAT(ConnectWatcher(watcher), IsOk());
  EXPECT_FALSE(watcher.AwaitScreen(100)) << "taken within the bound";
  EXPECT_FALSE(watcher.closed());
  // Moving the time on by one second opens a new allowance, and the next wait takes the queued
  // watcher without a new connect.
  now += std::chrono::seconds{1};
  ServeOnce(endpoint);
  ASSERT_TRUE(watcher.AwaitScreen(1000)) << "taken in the next second";
}

}  // namespace
}  // namespace vtr

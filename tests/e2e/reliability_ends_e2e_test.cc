// The real door ended from outside at every stage of a visit: the caller hangs up, the BBS sends
// SIGHUP, SIGTERM or SIGINT, the caller stops reading, the output goes away. Whatever the door
// was doing, the visit is on the disk at once, well before a board's SIGKILL, and the door is gone.
#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "common/bbs_records.h"
#include "common/records.h"
#include "support/pipe_runner.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

const std::string kDoor = std::string(VANTORRA_BIN_DIR) + "/vantorra";
// What the door promises the BBS: the visit is on the disk before a package that follows SIGHUP
// with SIGTERM and then SIGKILL a few seconds apart kills it. The bound is a deadline for a correct
// door on a loaded machine, not a measure of its speed (the door commits in milliseconds).
constexpr milliseconds kCommitLimit = 3s;
// What it promises a caller who reads nothing at all: counted as gone after a minute.
constexpr milliseconds kStallLimit = 60s;

std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Waits until the file holds the text; false when the time runs out first.
bool FileShows(const std::filesystem::path& path, const std::string& text, milliseconds limit) {
  const SteadyClock::time_point deadline = SteadyClock::now() + limit;
  do {
    std::error_code error;
    if (std::filesystem::exists(path, error) &&
        Text(ReadFileBytes(path)).find(text) != std::string::npos) {
      return true;
    }
    std::this_thread::sleep_for(10ms);
  } while (SteadyClock::now() < deadline);
  return false;
}

std::string TodaysBirthday() {
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  char text[32];  // room for any two ints, so that the compiler sees nothing cut
  std::snprintf(text, sizeof text, "%02d-%02d-70", local.tm_mon + 1, local.tm_mday);
  return text;
}

class VisitEndsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    auto setup = Encode(TestSetup());
    WriteFileBytes(dir / "SETUP.VTR", {setup.begin(), setup.end()});
    // MARY LOU's birthday is today: her login gives her a gift, which the greeting tells of.
    users = {TestUser("SYSOP", 120, 500, 0, 255, "xx-xx-xx"),
             TestUser("MARY LOU", 100, 80, 40, 30, TodaysBirthday())};
    WriteFileBytes(dir / "USERS.DAT", RecordBytes(users));
    WriteFileBytes(dir / "RENEGADE.DAT",
                   RecordBytes(std::vector<BbsConfigRecord>{TestConfig(1000)}));
  }

  std::vector<GamblerRecord> Gamblers() const {
    return GamblerRecords(ReadFileBytes(dir / "GAMBLERS.VTR"));
  }
  size_t TodaysLines() const {
    return ReadFileBytes(dir / "TGAMBLER.VTR").size() / TodayRecord::kSize;
  }
  std::filesystem::path Log() const { return dir / "PROG_ERR.LOG"; }

  TempDir dir;
  std::vector<BbsUserRecord> users;
};

enum class Stage { kNamePrompt, kGreeting, kMenu, kBlackJackHand };

// From the menu: the birthday gift's 15 minutes into 150 Red chips, a Black Jack table, one hand
// with a stake of 100, dealt and waiting for Hit, Stand or Double.
void PlayIntoABlackJackHand(PtySession& door) {
  ASSERT_TRUE(door.Send("7"));
  ASSERT_TRUE(door.WaitForOutput("Please Enter Amount To Convert (", 10s)) << door.output();
  ASSERT_TRUE(door.Send("15\r"));
  ASSERT_TRUE(door.WaitForOutput("Waiting For Your Command", 10s)) << door.output();
  ASSERT_TRUE(door.Send("C"));
  ASSERT_TRUE(door.WaitForOutput("Number Of Hands  ", 10s)) << door.output();
  ASSERT_TRUE(door.Send("H1100\r"));
  ASSERT_TRUE(door.WaitForOutput("Stand  ", 10s)) << door.output();
}

struct EndCase {
  const char* name;
  Stage stage;
  int signal_number;  // 0: the caller hangs up (the terminal closes)
  const char* log_line;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class EndOfVisitEndToEnd : public VisitEndsEndToEnd,
                           public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfVisitEndToEnd, TheVisitIsOnTheDiskAtOnceAndTheDoorIsGone) {
  const EndCase& c = GetParam();
  PtySession door = PtySession::Start(kDoor, {"1"}, dir.path());
  ASSERT_TRUE(door.WaitForOutput("Please Enter Your Name : ", 10s)) << door.output();
  if (c.stage != Stage::kNamePrompt) {
    ASSERT_TRUE(door.Send("MARY LOU\r"));
    const char* seen =
        c.stage == Stage::kGreeting ? "Please Activate Your Num Lock" : "Waiting For Your Command";
    ASSERT_TRUE(door.WaitForOutput(seen, 15s)) << door.output();
  }
  if (c.stage == Stage::kBlackJackHand) PlayIntoABlackJackHand(door);
  if (c.signal_number == 0) {
    door.HangUp();
  } else {
    door.Signal(c.signal_number);
  }
  // PROG_ERR.LOG is written after the records: once it tells the end, they are on the disk.
  EXPECT_TRUE(FileShows(Log(), std::string("Program Termination\r\nNode : 1\r\n") + c.log_line,
                        kCommitLimit));
  EXPECT_EQ(door.Wait(5s), 1);

  if (c.stage == Stage::kNamePrompt) {
    EXPECT_EQ(ReadFileBytes(dir / "USERS.DAT"), RecordBytes(users)) << "nothing written";
    EXPECT_TRUE(Gamblers().empty());
    EXPECT_EQ(TodaysLines(), 0u);
    return;
  }
  ASSERT_EQ(Gamblers().size(), 1u);
  const GamblerRecord mary = Gamblers()[0];
  EXPECT_EQ(mary.Name, "MARY LOU");
  ASSERT_EQ(TodaysLines(), 1u) << "the visit's line, as leaving writes it";
  std::vector<BbsUserRecord> expected_users = users;
  switch (c.stage) {
    case Stage::kGreeting:
    case Stage::kMenu:
      // Ended in the greeting's first pause or later: the birthday gift, decided by the login's
      // write, is kept.
      EXPECT_EQ(mary.Account, (ByColour<uint16_t>{15, 25, 100})) << "the birthday gift is kept";
      break;
    default:
      // The stake on the table is lost as a played hand's would be; the 50 chips in hand are
      // 5 minutes again.
      EXPECT_EQ(mary.Account, (ByColour<uint16_t>{0, 25, 100}));
      EXPECT_EQ(mary.WinningsToday[kRed][kBlackJack], -100);
      EXPECT_EQ(mary.PlaysToday[kBlackJack], 1);
      expected_users[1].TimeLeft = int16_t(users[1].TimeLeft + 5);
      break;
  }
  EXPECT_EQ(ReadFileBytes(dir / "USERS.DAT"), RecordBytes(expected_users));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EndOfVisitEndToEnd,
    ::testing::Values(
        EndCase{"HangUpAtTheNamePrompt", Stage::kNamePrompt, 0, "Caller Hung Up"},
        EndCase{"HangUpDuringTheGreeting", Stage::kGreeting, 0, "Caller Hung Up"},
        EndCase{"HangUpInTheMenu", Stage::kMenu, 0, "Caller Hung Up"},
        EndCase{"SighupAtTheNamePrompt", Stage::kNamePrompt, SIGHUP, "Caller Hung Up"},
        EndCase{"SighupDuringTheGreeting", Stage::kGreeting, SIGHUP, "Caller Hung Up"},
        EndCase{"SighupInTheMenu", Stage::kMenu, SIGHUP, "Caller Hung Up"},
        EndCase{"SigtermAtTheNamePrompt", Stage::kNamePrompt, SIGTERM, "Terminated By SIGTERM"},
        EndCase{"SigtermDuringTheGreeting", Stage::kGreeting, SIGTERM, "Terminated By SIGTERM"},
        EndCase{"SigtermInTheMenu", Stage::kMenu, SIGTERM, "Terminated By SIGTERM"},
        EndCase{"SigintInTheMenu", Stage::kMenu, SIGINT, "Interrupted By SIGINT"},
        EndCase{"HangUpInABlackJackHand", Stage::kBlackJackHand, 0, "Caller Hung Up"},
        EndCase{"SighupInABlackJackHand", Stage::kBlackJackHand, SIGHUP, "Caller Hung Up"},
        EndCase{"SigtermInABlackJackHand", Stage::kBlackJackHand, SIGTERM,
                "Terminated By SIGTERM"}),
    [](const auto& info) { return std::string(info.param.name); });

// A BBS may start its doors with the closing signals ignored (a shell's trap, nohup):
// the door takes them all the same, and commits the visit on them as on any other start.
TEST_F(VisitEndsEndToEnd, SignalsIgnoredAtTheStartStillEndTheVisit) {
  struct Start {
    const char* name;
    const char* shell;  // run by /bin/sh before it becomes the door
    int signal_number;
    const char* log_line;
  };
  for (const Start& start : {
           Start{"SIGTERM ignored", "trap '' TERM", SIGTERM, "Terminated By SIGTERM"},
           Start{"SIGHUP ignored (nohup)", "trap '' HUP", SIGHUP, "Caller Hung Up"},
           Start{"SIGTERM and SIGINT ignored", "trap '' TERM INT", SIGINT, "Interrupted By SIGINT"},
       }) {
    SCOPED_TRACE(start.name);
    std::filesystem::remove(dir / "PROG_ERR.LOG");
    std::filesystem::remove(dir / "GAMBLERS.VTR");
    PtySession door = PtySession::Start(
        "/bin/sh", {"-c", std::string(start.shell) + "; exec \"$0\" 1", kDoor}, dir.path());
    ASSERT_TRUE(door.WaitForOutput("Please Enter Your Name : ", 10s)) << door.output();
    ASSERT_TRUE(door.Send("MARY LOU\r"));
    ASSERT_TRUE(door.WaitForOutput("Waiting For Your Command", 15s)) << door.output();
    door.Signal(start.signal_number);
    EXPECT_TRUE(FileShows(
        Log(), std::string("Program Termination\r\nNode : 1\r\n") + start.log_line, kCommitLimit));
    EXPECT_EQ(door.Wait(5s), 1);
    ASSERT_EQ(Gamblers().size(), 1u);
    EXPECT_EQ(Gamblers()[0].Account, (ByColour<uint16_t>{15, 25, 100})) << "the login's gift";
  }
}

// A BBS package that runs the door on pipes closes the caller's side: the door, waiting for a
// key with nothing to write, notices the closed output and commits the visit.
TEST_F(VisitEndsEndToEnd, AClosedOutputIsAHangUpWhileTheDoorWaitsForAKey) {
  PipeSession door = PipeSession::Start(kDoor, {"1"}, dir.path());
  ASSERT_TRUE(door.WaitForOutput("Please Enter Your Name : ", 10s)) << door.output();
  ASSERT_TRUE(door.Send("MARY LOU\r"));
  ASSERT_TRUE(door.WaitForOutput("Waiting For Your Command", 15s)) << door.output();
  door.CloseOutput();
  EXPECT_TRUE(FileShows(Log(), "Program Termination\r\nNode : 1\r\nCaller Hung Up", kCommitLimit));
  EXPECT_EQ(door.Wait(5s), 1);
  ASSERT_EQ(Gamblers().size(), 1u);
  EXPECT_EQ(Gamblers()[0].Account, (ByColour<uint16_t>{15, 25, 100}));
  EXPECT_EQ(TodaysLines(), 1u);
}

// A caller who stops reading while the door has screens to send: the door goes on without
// blocking, and a minute after the last byte the caller took, it counts the caller as gone.
TEST_F(VisitEndsEndToEnd, ACallerWhoStopsReadingIsAHangUpAfterAMinute) {
  PtySession door = PtySession::Start(kDoor, {"1"}, dir.path());
  ASSERT_TRUE(door.WaitForOutput("Please Enter Your Name : ", 10s)) << door.output();
  ASSERT_TRUE(door.Send("MARY LOU\r"));
  ASSERT_TRUE(door.WaitForOutput("Waiting For Your Command", 15s)) << door.output();
  // Today's players and back, again and again: far more screens than the terminal holds.
  std::string keys;
  for (int i = 0; i < 200; ++i) keys += "Y\r";
  ASSERT_TRUE(door.SendWithoutReading(keys));
  const SteadyClock::time_point stopped_reading = SteadyClock::now();
  EXPECT_TRUE(
      FileShows(Log(), "Program Termination\r\nNode : 1\r\nCaller Hung Up", kStallLimit + 15s));
  EXPECT_GE(SteadyClock::now() - stopped_reading, kStallLimit - 1s)
      << "the caller had a minute to start reading again";
  EXPECT_EQ(door.Wait(5s), 1);
  ASSERT_EQ(Gamblers().size(), 1u);
  EXPECT_EQ(Gamblers()[0].Account, (ByColour<uint16_t>{15, 25, 100}));
  EXPECT_EQ(TodaysLines(), 1u);
}

}  // namespace
}  // namespace vtr::testing

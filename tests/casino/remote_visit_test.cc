// Remote visits run in-process: the caller's terminal is sent the byte stream alone, while the
// title line, row 25 and the SysOp's status line are drawn on the local screen, which the node's
// watchers see and whose keyboard alone serves the SysOp's keys.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "door/idle_timeout.h"
#include "platform/terminal/keys.h"
#include "support/door_run.h"
#include "support/drop_files.h"
#include "support/fake_local_link.h"
#include "support/test_names.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;

// The drop file in the third argument makes the visit remote; no flag is given, and the role cases
// below expect the same arguments to be remote at a terminal.
const std::vector<std::string> kRemoteVisit = {"vantorra", "1", "NODE1/DOOR32.SYS"};
const std::string kBlankRow(ShadowScreen::kColumns, ' ');

// SetUp gives node 1 a drop file on the installed board and hooks in the link, so a test can read
// both screens and type on either keyboard. Scripts are queued on the terminal first and play
// while RunDoor runs.
class RemoteVisitTest : public DoorRunFixture {
 protected:
  void SetUp() override {
    InstallBoard();
    std::filesystem::create_directory(dir / "NODE1");
    std::string drop_file = Door32SysText("Mary Lou", "Mary Lou", "\r\n");
    dir.WriteBytes(dir / "NODE1/DOOR32.SYS", {drop_file.begin(), drop_file.end()});
    // The run gets a pointer to the fixture's own member, so the link outlives the run and can
    // still be examined after RunDoor returns.
    watch = &link;
  }

  const ShadowScreen& local() const { return console.screen(); }
  const ShadowScreen& caller() const { return terminal.screen(); }

  // Rows `first` to `last` of both screens hold the same cells.
  void ExpectSameRows(int first, int last) const {
    // Rows and columns count from 1 and both ends are included, so ExpectSameRows(24, 24) compares
    // one row.
    for (int row = first; row <= last; ++row) {
      for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
        // The assertion leaves this function at the first differing cell, giving one dump of the
        // screens instead of one per cell; the calling test goes on.
        ASSERT_EQ(caller().At({column, row}), local().At({column, row}))
            << "column " << column << ", row " << row << "\ncaller:\n"
            << caller().Dump() << "\nlocal:\n"
            << local().Dump();
      }
    }
  }

  // Rows 24 and 25 of both screens, to compare before and after.
  std::vector<std::string> BottomRows() const {
    // The text has 241 characters a row, so 23 * 241 = 5543 skips rows 1 to 23. Element 0 is the
    // caller's part, element 1 the local one.
    return {VisibleScreen(caller()).substr(23 * 241), VisibleScreen(local()).substr(23 * 241)};
  }

  // A key typed on the local keyboard, read at the door's next key wait.
  void TypeLocally(Key key) {
    // The key is captured by value because the step runs during RunDoor, long after this method
    // has returned. The pause lets no time pass on the fake clock, so idle limits are not brought
    // nearer.
    terminal.Then([this, key] { link.Type(key); }).Pause(clock, 0ms);
  }

  // Keeps the screens shown to the watchers and supplies the locally typed keys; a test may set
  // its problem before the run to make watching fail.
  FakeLocalLink link;
};

TEST_F(RemoteVisitTest, TheCallersScreenIsTheLocalScreenWithoutTheLocalRows) {
  // Runs as a script step in the middle of the visit, since the screens must be compared while the
  // menu or table is still up. The trace tells which of the three calls failed.
  auto check = [&](const char* where) {
    SCOPED_TRACE(where);
    // Rows 1 and 25 are left out because they differ by design: filled on the local screen, blank
    // on the caller's.
    ExpectSameRows(2, 24);
    EXPECT_EQ(caller().RowText(1), kBlankRow) << caller().Dump();
    EXPECT_EQ(caller().RowText(25), kBlankRow) << caller().Dump();
    EXPECT_EQ(local().TextAt({6, 1}, 7), "Port : ") << local().Dump();
    EXPECT_EQ(local().TextAt({5, 25}, 27), "Current Gambler : Mary Lou ") << local().Dump();
    EXPECT_EQ(local().TextAt({70, 25}, 8), "Node : 1");
    // Guards the back() below, which is undefined on an empty vector.
    ASSERT_FALSE(link.shown.empty());
    EXPECT_EQ(VisibleScreen(link.shown.back()), VisibleScreen(local()))
        << "the watchers were shown the local screen before the wait";
  };
  terminal.Keys("MARY LOU\r")
      .Then([&] { check("the menu"); })
      .Keys("C")
      .Then([&] { check("a game's table"); })
      .Keys("Q")
      .Then([&] { check("the menu again"); })
      .Keys("\x1b");
  EXPECT_EQ(RunDoor(kRemoteVisit), 0);
  // The screen checks see just the moments they run at; searching the whole output also catches
  // local text that was sent and later overwritten.
  for (const char* local_only : {"Port :", "Current Gambler :", "Compiled Using QMDoor"}) {
    EXPECT_THAT(Output(), Not(HasSubstr(local_only)));
  }
  EXPECT_EQ(link.opened_node, 1);
  EXPECT_EQ(link.gambler, "Mary Lou");
}

// Which visits are remote: the flags first, then a drop file or a door started away from a
// terminal; only a visit at a terminal without a drop file is local play.
struct RoleCase {
  // Also turned into the test's name by TestName, so it must differ from case to case: gtest
  // rejects duplicate names.
  const char* what;
  std::vector<std::string> arguments;
  // The defaults describe a remote visit at a terminal with nothing in setup; a case names the
  // fields that differ.
  bool at_terminal = true;
  bool drop_file_in_setup = false;
  bool remote = true;
};

// gtest finds this overload by argument type and prints the case's words in place of its raw
// bytes.
void PrintTo(const RoleCase& c, std::ostream* os) { *os << c.what; }

class VisitRoleTest : public RemoteVisitTest, public ::testing::WithParamInterface<RoleCase> {};

TEST_P(VisitRoleTest, OnlyALocalVisitShowsTheCallerTheLocalRows) {
  const RoleCase& c = GetParam();
  if (c.drop_file_in_setup) {
    // Changed after SetUp has installed the board and written out before RunDoor, so the door
    // starts with the new path.
    setup.DropFilePath[0] = "NODE1/DOOR32.SYS";
    WriteSetup();
  }
  at_terminal = c.at_terminal;
  terminal.Keys("MARY LOU\r")
      .Then([&] {
        // The label is 17 characters long, columns 5 to 21. A remote case expects it missing from
        // the caller's screen, a local case expects it there; the local screen must show it in
        // both.
        bool caller_sees_local_rows = caller().TextAt({5, 25}, 17) == "Current Gambler :";
        EXPECT_EQ(caller_sees_local_rows, !c.remote) << caller().Dump();
        EXPECT_EQ(local().TextAt({5, 25}, 17), "Current Gambler :");
      })
      .Keys("\x1b");
  EXPECT_EQ(RunDoor(c.arguments), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Visits, VisitRoleTest,
    ::testing::ValuesIn(std::vector<RoleCase>{
        {.what = "no drop file at a terminal", .arguments = {"vantorra", "1"}, .remote = false},
        {.what = "a drop file on the command line", .arguments = kRemoteVisit},
        {.what = "a drop file named in setup",
         .arguments = {"vantorra", "1"},
         .drop_file_in_setup = true},
        {.what = "away from a terminal", .arguments = {"vantorra", "1"}, .at_terminal = false},
        {.what = "local with a drop file",
         .arguments = {"vantorra", "--local", "1", "NODE1/DOOR32.SYS"},
         .remote = false},
        {.what = "remote at a terminal", .arguments = {"vantorra", "1", "--remote"}},
        // A telnet stream is a caller's, on a pseudo-terminal (socat's pty) and with --local.
        {.what = "telnet at a terminal", .arguments = {"vantorra", "--telnet", "1"}},
        {.what = "telnet said to be local", .arguments = {"vantorra", "--local", "--telnet", "1"}},
        {.what = "local away from a terminal",
         .arguments = {"vantorra", "--local", "1"},
         .at_terminal = false,
         .remote = false},
    }),
    [](const auto& info) { return TestName(info.param.what); });

// The SysOp's keys from the caller's terminal: nothing changes on either screen.
struct CallerKeyCase {
  const char* what;
  uint8_t scan;
};

void PrintTo(const CallerKeyCase& c, std::ostream* os) { *os << c.what; }

class CallerSysopKeyTest : public RemoteVisitTest,
                           public ::testing::WithParamInterface<CallerKeyCase> {};

TEST_P(CallerSysopKeyTest, IsIgnored) {
  // Filled by a step before the key and compared by a step after it, so it must live outside both
  // lambdas.
  std::vector<std::string> before;
  terminal.Keys("MARY LOU\r")
      .Then([&] { before = BottomRows(); })
      .Extended(GetParam().scan)
      .Then([&] { EXPECT_EQ(BottomRows(), before) << local().Dump(); })
      .Keys("\x1b");
  EXPECT_EQ(RunDoor(kRemoteVisit), 0);
  // Catches a status line that was sent and then removed again before the rows were compared.
  EXPECT_THAT(Output(), Not(HasSubstr("Flags:")));
}

// F2 and F9 are reached by counting from F1, as the scan codes of F1 to F10 are consecutive.
INSTANTIATE_TEST_SUITE_P(Keys, CallerSysopKeyTest,
                         ::testing::ValuesIn(std::vector<CallerKeyCase>{
                             {"F1", scan_code::kF1},
                             {"F2", scan_code::kF1 + 1},
                             {"F9", scan_code::kF1 + 8},
                             {"F10", scan_code::kF10},
                             {"Alt-D", scan_code::kAltD},
                         }),
                         [](const auto& info) { return TestName(info.param.what); });

TEST_F(RemoteVisitTest, TheLocalKeyboardServesTheStatusLineOnTheLocalScreenOnly) {
  std::string caller_bottom;
  terminal.Keys("MARY LOU\r").Then([&] { caller_bottom = BottomRows()[0]; });
  // A function key has character 0 and its scan code; the Esc below is the reverse, a character
  // with scan code 0.
  TypeLocally(Key{0, scan_code::kF1});
  terminal.Then([&] {
    EXPECT_EQ(local().TextAt({2, 25}, 6), "Flags:") << local().Dump();
    EXPECT_EQ(local().TextAt({2, 24}, 19), "Program started on:");
    EXPECT_EQ(BottomRows()[0], caller_bottom) << caller().Dump();
  });
  TypeLocally(Key{0, scan_code::kF10});
  terminal.Then([&] {
    // F10 leaves row 25 blank; the gambler line from before F1 does not come back.
    EXPECT_EQ(local().RowText(25), kBlankRow) << local().Dump();
    EXPECT_EQ(BottomRows()[0], caller_bottom) << caller().Dump();
  });
  // An ordinary key typed locally reaches the door as the caller's would: Esc leaves.
  TypeLocally(Key{static_cast<uint8_t>(key::kEscape), 0});
  EXPECT_EQ(RunDoor(kRemoteVisit), 0);
  EXPECT_THAT(Output(), HasSubstr("Returning to "));
  // Expectations inside script steps count for nothing if the door leaves early, so the test also
  // proves that the script was played to its end.
  EXPECT_TRUE(terminal.script_done());
}

// With the status line on the local screen, a screen clear spares its rows there; the caller's
// screen has no status line and is cleared whole, as it is with the status line off (in the
// colour the door clears in, where the local rows are cleared in the console's own).
TEST_F(RemoteVisitTest, AClearWithTheLocalStatusLineOnClearsTheCallersWholeScreen) {
  terminal.Keys("MARY LOU\r");
  TypeLocally(Key{0, scan_code::kF1});
  terminal.Then([&] {
            EXPECT_EQ(local().TextAt({2, 25}, 6), "Flags:") << local().Dump();
          })
      .Keys("C")
      .Then([&] {
        for (int row = 2; row <= 23; ++row) {
          EXPECT_EQ(caller().RowText(row), local().RowText(row)) << "row " << row;
        }
        EXPECT_EQ(caller().RowText(25), kBlankRow) << caller().Dump();
        EXPECT_EQ(caller().RowText(1), kBlankRow) << caller().Dump();
      })
      .Keys("Q\x1b");
  EXPECT_EQ(RunDoor(kRemoteVisit), 0);
}

TEST_F(RemoteVisitTest, TheIdleWarningReachesTheCaller) {
  environment["VANTORRA_IDLE_MINUTES"] = "2";
  // Of the two minutes, 61 seconds are gone and 59 remain: late enough for the warning, too early
  // for the visit to end.
  terminal.Keys("MARY LOU\r")
      .Pause(clock, 61s)
      .Then([&] {
        EXPECT_EQ(caller().TextAt({18, 24}, 12), std::string(kIdleWarning.substr(0, 12)))
            << caller().Dump();
        ExpectSameRows(24, 24);
      })
      .Keys("6")
      .Then([&] {
        // The key takes the warning away, and the waiting text stands in the same columns again.
        EXPECT_EQ(caller().TextAt({18, 24}, 12), "Waiting For ") << caller().Dump();
        ExpectSameRows(2, 24);
      })
      .Keys("\x1b");
  EXPECT_EQ(RunDoor(kRemoteVisit), 0);
}

// Cells are compared, not bytes, so the compact stream may be encoded differently as long as it
// draws the same picture.
TEST_F(RemoteVisitTest, TheCompactStreamDrawsTheCallersScreen) {
  terminal.Keys("MARY LOU\r")
      .Then([&] {
        ExpectSameRows(2, 24);
        EXPECT_EQ(caller().RowText(1), kBlankRow) << caller().Dump();
        EXPECT_EQ(caller().RowText(25), kBlankRow) << caller().Dump();
        EXPECT_EQ(local().TextAt({5, 25}, 17), "Current Gambler :");
      })
      .Keys("\x1b");
  EXPECT_EQ(RunDoor({"vantorra", "--compact", "1", "NODE1/DOOR32.SYS"}), 0);
  EXPECT_THAT(Output(), Not(HasSubstr("Current Gambler :")));
}

TEST_F(RemoteVisitTest, ANodeThatCannotBeWatchedIsStillPlayed) {
  link.opening = Problem("the folder is read-only");
  terminal.Keys("MARY LOU\r\x1b");
  EXPECT_EQ(RunDoor(kRemoteVisit), 0);
  EXPECT_THAT(errors.str(), HasSubstr("the node cannot be watched: the folder is read-only"));
  EXPECT_TRUE(link.shown.empty());
  ASSERT_EQ(ReadGamblers().size(), 1u);
}

}  // namespace
}  // namespace vtr::testing

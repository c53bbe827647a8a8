// The visit log: one line per visit in VISITS.LOG, however the visit ends; and the reasons the
// door gives the SysOp on standard error and in PROG_ERR.LOG.
#include "board/visit_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "casino/command.h"
#include "platform/process/errors.h"
#include "support/door_run.h"
#include "support/temp_dir.h"
#include "support/test_names.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

class VisitLogTest : public DoorRunFixture {
 protected:
  void SetUp() override { InstallBoard(); }

  std::string FileText(const std::string& name) const {
    if (!FileExists(name)) return "";
    std::vector<uint8_t> bytes = FileBytes(name);
    return {bytes.begin(), bytes.end()};
  }
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    const std::string text = FileText("VISITS.LOG");
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find('\n', at);
      lines.push_back(text.substr(at, end - at));
      at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
  }
};

// Every kind of end, each from a whole run of the door on node 3: the line names the node, the
// gambler and the end; a committed visit also tells what moved.
// What a case may set before the run.
struct Stage {
  ScriptedTerminal& terminal;
  FakeClock& clock;
  std::map<std::string, std::string>& environment;
  std::filesystem::path dir;
};

struct EndCase {
  const char* name;
  std::function<void(Stage&)> script;
  int exit_code;
  std::string line_after_gambler;  // from the gambler's name to the minutes; {dir}: the folder
  bool tells_what_moved;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class VisitEndTest : public VisitLogTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(VisitEndTest, IsOneLineOfTheLog) {
  Stage stage{terminal, clock, environment, dir.path()};
  GetParam().script(stage);
  EXPECT_EQ(RunDoor({"vantorra", "3"}), GetParam().exit_code);
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 1u) << FileText("VISITS.LOG");
  const std::string& line = lines[0];
  EXPECT_THAT(line, ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} "
                                            "node 3 .*"))
      << line;
  std::string expected = GetParam().line_after_gambler;
  const size_t folder = expected.find("{dir}");
  if (folder != std::string::npos) expected.replace(folder, 5, dir.path().string());
  EXPECT_THAT(line, HasSubstr(" node 3 " + expected + "; ")) << line;
  EXPECT_THAT(line, ::testing::ContainsRegex("; [0-9]+ min")) << line;
  EXPECT_EQ(line.find("; to the board: ") != std::string::npos, GetParam().tells_what_moved)
      << line;
}

INSTANTIATE_TEST_SUITE_P(
    Ends, VisitEndTest,
    ::testing::Values(
        EndCase{"left", [](Stage& t) { t.terminal.Keys("SYSOP\r\x1b"); }, 0, "\"SYSOP\" left",
                true},
        EndCase{"hung up", [](Stage& t) { t.terminal.Keys("SYSOP\r").HangUp(); }, 1,
                "\"SYSOP\" hung up", true},
        EndCase{"idle",
                [](Stage& t) {
                  t.environment["VANTORRA_IDLE_MINUTES"] = "1";
                  t.terminal.Keys("SYSOP\r").Pause(t.clock, 70s);
                },
                1, "\"SYSOP\" idle", true},
        EndCase{"time limit",
                [](Stage& t) {
                  t.environment["VANTORRA_IDLE_MINUTES"] = "0";
                  t.terminal.Keys("SYSOP\r").Pause(t.clock, 61min);
                },
                2, "\"SYSOP\" time limit", true},
        EndCase{"signal",
                [](Stage& t) { t.terminal.Keys("SYSOP\r").EndSession(HangUpCause::kTerminated); },
                1, "\"SYSOP\" signal SIGTERM", true},
        EndCase{
            "refused unknown name", [](Stage& t) { t.terminal.Keys("NOBODY\r "); }, 0,
            "\"NOBODY\" refused: the name \"NOBODY\" is not in the BBS user file {dir}/USERS.DAT",
            false},
        EndCase{"hung up at the name prompt", [](Stage& t) { t.terminal.HangUp(); }, 1, "- hung up",
                false},
        EndCase{"run-time error",
                [](Stage& t) {
                  WriteFileBytes(t.dir / "GAMBLERS.VTR", {1, 2, 3});
                  t.terminal.Keys("SYSOP\r");
                },
                100,
                "\"SYSOP\" run-time error 100 (Disk read error, read past eof on Typed File): "
                "{dir}/GAMBLERS.VTR",
                false}),
    [](const auto& info) { return TestName(info.param.name); });

// A visit that deposits ten minutes and leaves: the board gave ten minutes to the casino.
TEST_F(VisitLogTest, ACommittedVisitTellsTheCreditsMovedAndTheChipsWon) {
  terminal.Keys("SYSOP\r").Keys("Q10\r").Keys("\x1b");
  EXPECT_EQ(RunDoor({"vantorra", "2"}), 0);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0],
              ::testing::EndsWith("; to the board: minutes -10, file points 0, kilobytes 0; "
                                  "chips won: red 0, blue 0, green 0"));
}

TEST_F(VisitLogTest, EachVisitAddsItsLineAfterTheOthers) {
  dir.WriteBytes(dir / "VISITS.LOG", {'o', 'l', 'd', '\n'});
  terminal.Keys("SYSOP\r\x1b");
  EXPECT_EQ(RunDoor(), 0);
  terminal.Keys("NOBODY\r ");  // a key takes the refusal off the local screen
  EXPECT_EQ(RunDoor(), 0);
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "old");
  EXPECT_THAT(lines[1], HasSubstr("\"SYSOP\" left"));
  EXPECT_THAT(lines[2], HasSubstr("\"NOBODY\" refused"));
}

// A name is data: its control bytes and quotes cannot break the line or fake a field.
TEST_F(VisitLogTest, ANameCannotBreakTheLine) {
  visit.NodeNumber = 4;
  visit.door.session.user_name = "EVE\"\n2026 node 1";
  const std::string line = VisitLogLine(visit, EndOfRun{}, DateTime{2026, 12, 25, 5, 9, 30, 1});
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_THAT(line, HasSubstr("node 4 \"EVE??2026 node 1\" left"));
}

// A refusal's reason is data too: the typed name in it is quoted as names are, and the reason's
// control bytes cannot reach the log.
TEST_F(VisitLogTest, ARefusalsReasonCannotBreakTheLine) {
  visit.NodeNumber = 2;
  visit.account.refusal = "the name " + QuotedName("O\"BRIEN") + " is not in the file /x\x1b[2J";
  const std::string line = VisitLogLine(visit, EndOfRun{}, DateTime{2026, 12, 25, 5, 9, 30, 1});
  EXPECT_THAT(line, HasSubstr("refused: the name \"O?BRIEN\" is not in the file /x?[2J"));
  EXPECT_EQ(line.find('\x1b'), std::string::npos);
}

// Credits that went to the board are written as the README shows them: no plus sign.
TEST_F(VisitLogTest, CreditsGivenToTheBoardHaveNoSign) {
  GamblerRecord sysop = KnownGambler("SYSOP");
  sysop.Account[kRed] = 30;
  WriteGamblers({sysop});
  terminal.Keys("SYSOP\r").Keys("T10\r").Keys("\x1b");
  EXPECT_EQ(RunDoor({"vantorra", "2"}), 0);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0], HasSubstr("; to the board: minutes 10, file points 0, kilobytes 0;"));
}

// A log that cannot be written is told on standard error; the visit ends as it would have.
TEST_F(VisitLogTest, ALogThatCannotBeWrittenNeverChangesTheEnd) {
  std::filesystem::create_directory(dir / "VISITS.LOG");
  terminal.Keys("SYSOP\r\x1b");
  EXPECT_EQ(RunDoor(), 0);
  EXPECT_THAT(errors.str(), HasSubstr("vantorra: the visit log " + (dir / "VISITS.LOG").string() +
                                      " cannot be written: "));
  EXPECT_EQ(ReadToday().size(), 1u) << "the visit itself was committed";
}

CommandResult WinTenRedLoseFiveGreen(Visit& visit) {
  visit.ChipsInHand[kRed] += 10;
  visit.ChipsInHand[kGreen] -= 5;
  return CommandResult::RedrawMenu();
}

CommandResult StakeAndHangUp(Visit& visit) {
  visit.ChipsInHand[kBlue] -= 40;
  throw CallerHungUp();
}

// What the chips in hand gain or lose at a table counts, also when the visit ends there; the
// chips bought or sold at the bank outside the tables do not.
TEST_F(VisitLogTest, TheChipsWonAreCountedAtTheTables) {
  visit.ChipsInHand = {100, 100, 100};
  AtTable<WinTenRedLoseFiveGreen>(visit);
  visit.ChipsInHand[kRed] += 500;  // a conversion at the bank
  AtTable<WinTenRedLoseFiveGreen>(visit);
  EXPECT_THROW(AtTable<StakeAndHangUp>(visit), CallerHungUp);
  EXPECT_EQ(visit.account.chips_won, (ByColour<int64_t>{20, -40, -10}));
}

// The reasons: a file that is missing or cannot be read is named in PROG_ERR.LOG, in a line after
// the report, and on standard error; the report shows the node the BBS gave.
TEST_F(VisitLogTest, AMissingFileIsNamedAfterTheReportOnTheRealNode) {
  std::filesystem::remove(dir / "USERS.DAT");
  terminal.Keys("SYSOP\r");
  EXPECT_EQ(RunDoor({"vantorra", "6"}), 2);
  const std::string users = (dir / "USERS.DAT").string();
  EXPECT_THAT(FileText("PROG_ERR.LOG"),
              HasSubstr("Run-time error occurred\r\nNode : 6\r\nExitcode = 2\r\n"
                        "DOS ERROR      :File not found\r\n"));
  EXPECT_THAT(FileText("PROG_ERR.LOG"), ::testing::EndsWith("\r\nFile : " + users + "\r\n"));
  EXPECT_THAT(errors.str(), HasSubstr("vantorra: run-time error 2, File not found: " + users));
}

TEST_F(VisitLogTest, AShortFileIsNamedToo) {
  dir.WriteBytes(dir / "RENEGADE.DAT", {1, 2, 3});
  terminal.Keys("SYSOP\r");
  EXPECT_EQ(RunDoor(), 100);
  EXPECT_THAT(FileText("PROG_ERR.LOG"),
              ::testing::EndsWith("File : " + (dir / "RENEGADE.DAT").string() + "\r\n"));
}

TEST_F(VisitLogTest, ATimeOutReportShowsTheRealNode) {
  environment["VANTORRA_IDLE_MINUTES"] = "0";
  terminal.Keys("SYSOP\r").Pause(clock, 61min);
  EXPECT_EQ(RunDoor({"vantorra", "12"}), 2);
  EXPECT_THAT(FileText("PROG_ERR.LOG"),
              HasSubstr("Program Termination\r\nNode : 12\r\nTime Limit Exceeded\r\n"));
}

}  // namespace
}  // namespace vtr::testing

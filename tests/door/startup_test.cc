/*
 * Runs the door's start-up and its exit procedure with a scripted terminal, a clock that adds up
 * its sleeps and chosen environment variables. StartUp() turns the ProgramExit that stops a
 * start-up into a number, so a test can compare the exit code along with the output and the door's
 * state. The semaphore folder is checked on the machine's own files and again on folders in
 * memory, swapped in through the files pointer. Where an exit test reads terminal.output()
 * directly, without a flush of its own, it also shows that DoorExitProcedure flushed.
 */
#include "door/startup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "door/output.h"
#include "door/timekeeping.h"
#include "platform/files/posix_file_system.h"
#include "platform/process/errors.h"
#include "support/door_layer_fixture.h"
#include "support/memory_file_system.h"
#include "support/temp_dir.h"

namespace vtr {
namespace {

using std::chrono::milliseconds;
using testing::DoorLayerFixture;
using testing::EnvironmentOf;
using ::testing::HasSubstr;
using testing::TempDir;

const std::string kBanner = "\xfe>>> Compiled Using QMDoor Version 4.0/b9 Feb 28, 1993\r\n";

class DoorStartUpTest : public testing::DoorFixture {
 protected:
  // The flush comes first because the console may still hold output back. The reference is to the
  // terminal's own string, so its content changes with later output.
  const std::string& Output() {
    console.Flush();
    return terminal.output();
  }
  // Runs the start-up and gives the exit code it stopped with, or -1.
  int StartUp(std::map<std::string, std::string> variables) {
    // ProgramExit is the one exception turned into a result; another kind passes through and fails
    // the test. A result of -1 therefore means that the start-up ran to its end.
    try {
      DoorStartUp(door, EnvironmentOf(std::move(variables)), *files);
    } catch (const ProgramExit& exit) {
      return exit.code();
    }
    return -1;
  }

  PosixFileSystem disk;
  // Read again at each StartUp() call, so a derived class can point it elsewhere in its
  // constructor.
  FileSystem* files = &disk;  // the start-up's files: the machine's own unless a test says
};

TEST_F(DoorStartUpTest, ShowsOnlyTheBannerAndSetsTheDefaults) {
  // These values must be replaced by the start-up; on a fresh door a forgotten default could go
  // unnoticed.
  door.time.MinutesLeft = 99;
  door.status.StatusLineOn = true;
  door.status.pages[3] = {"old", "text"};
  EXPECT_EQ(StartUp({}), -1);
  EXPECT_EQ(Output(), "\x1b[2J\r\n" + kBanner);
  EXPECT_EQ(clock.slept(), milliseconds(1000));
  EXPECT_EQ(door.time.start_date, "03-14-94");
  EXPECT_EQ(door.time.start_time, "21:05:33");
  EXPECT_FALSE(door.status.StatusLineOn);
  EXPECT_EQ(door.status.StatusPage, 1);
  EXPECT_TRUE(door.status.SnoopFlag);
  EXPECT_EQ(door.output.AnsiMode, TerminalMode::kPlain);
  EXPECT_EQ(door.output.CurrentColour, (Colour{15, 0, 0}));
  EXPECT_EQ(door.status.pages[3][0], "");
  // Five minutes, none counted yet: the start-up checks no time.
  EXPECT_EQ(door.time.MinutesLeft, 5);
  EXPECT_EQ(door.time.last_minute_stamp, 0);
  EXPECT_EQ(door.session.SemaphoreDir, "");
  EXPECT_EQ(Text({1, 2}, 4), "\xfe>>>");
}

TEST_F(DoorStartUpTest, DebugLineComesBeforeTheBanner) {
  EXPECT_EQ(StartUp({{"QM_DEBUG", "On"}}), -1);
  EXPECT_EQ(Output(), "Debugging Log enabled - ERROR01Log\r\n\x1b[2J\r\n" + kBanner);
  // Showing the debug line adds 300 ms to the 1000 ms of a start-up without it.
  EXPECT_EQ(clock.slept(), milliseconds(1300));
}

TEST_F(DoorStartUpTest, DebugNeedsExactlyOn) {
  EXPECT_EQ(StartUp({{"QM_DEBUG", "ONE"}}), -1);
  EXPECT_EQ(Output(), "\x1b[2J\r\n" + kBanner);
}

// VANTORRA_IDLE_MINUTES: whole minutes, 0 for none; a bad value is reported on standard error,
// never on the caller's screen, and the five minutes stand.
TEST_F(DoorStartUpTest, ReadsTheIdleLimit) {
  struct Case {
    std::optional<std::string> value;
    int minutes;
    bool reported;
  };
  // Unset and empty both mean no setting and bring no report. Blanks around a number are ignored,
  // while a minus sign, a fraction and 1441, one above the largest accepted value, are reported
  // and give 5.
  for (const Case& c : {Case{std::nullopt, 5, false}, Case{"", 5, false}, Case{"0", 0, false},
                        Case{"12", 12, false}, Case{" 7 ", 7, false}, Case{"ten", 5, true},
                        Case{"-1", 5, true}, Case{"2.5", 5, true}, Case{"1441", 5, true}}) {
    SCOPED_TRACE(c.value.value_or("(unset)"));
    errors.str("");
    terminal.ClearOutput();
    // 99 is neither the default nor a result expected below, so a start-up that left the limit
    // alone would be noticed. The two clears before it are needed because the cases share one
    // error stream and one terminal.
    door.idle.limit_minutes = 99;
    std::map<std::string, std::string> variables;
    if (c.value) variables["VANTORRA_IDLE_MINUTES"] = *c.value;
    EXPECT_EQ(StartUp(variables), -1);
    EXPECT_EQ(door.idle.limit_minutes, c.minutes);
    if (c.reported) {
      // The report quotes the value as it was given. Dereferencing it is allowed because the cases
      // marked as reported have a value; the unset case expects no report.
      EXPECT_EQ(errors.str(), "vantorra: VANTORRA_IDLE_MINUTES=\"" + *c.value +
                                  "\" is not a whole number of minutes from 0 to 1440; 5 minutes "
                                  "are used\n");
    } else {
      EXPECT_EQ(errors.str(), "");
    }
    EXPECT_EQ(Output(), "\x1b[2J\r\n" + kBanner);
  }
}

struct OutbuffCase {
  const char* name;
  std::optional<std::string> value;
  bool requested;
};

void PrintTo(const OutbuffCase& c, std::ostream* out) { *out << c.name; }

class OutbuffTest : public ::testing::TestWithParam<OutbuffCase> {};

TEST_P(OutbuffTest, FlowControlIsRequestedUnlessOn) {
  std::map<std::string, std::string> variables;
  if (GetParam().value) variables["OUTBUFF"] = *GetParam().value;
  EXPECT_EQ(WantsSerialFlowControl(EnvironmentOf(variables)), GetParam().requested);
}

// The whole value must be ON, in any mix of upper and lower case, to turn the request off. Blanks
// are not trimmed as they are for the idle limit, so " ON" still requests flow control.
INSTANTIATE_TEST_SUITE_P(
    Values, OutbuffTest,
    ::testing::Values(OutbuffCase{.name = "On", .value = "ON", .requested = false},
                      OutbuffCase{.name = "LowerCase", .value = "on", .requested = false},
                      OutbuffCase{.name = "MixedCase", .value = "oN", .requested = false},
                      OutbuffCase{.name = "Off", .value = "OFF", .requested = true},
                      OutbuffCase{.name = "Empty", .value = "", .requested = true},
                      OutbuffCase{.name = "Missing", .value = std::nullopt, .requested = true},
                      OutbuffCase{.name = "LeadingBlank", .value = " ON", .requested = true},
                      OutbuffCase{.name = "OnAfterTwelveCharacters",
                                  .value = "xxxxxxxxxxxxON",
                                  .requested = true}),
    [](const auto& info) { return std::string(info.param.name); });

class SemaphoreDirTest : public DoorStartUpTest {
 protected:
  // Members are built before the constructor's body runs, so temp exists here although it is
  // declared further down.
  SemaphoreDirTest() { std::filesystem::create_directory(temp / "sem"); }
  std::string Sem() const { return (temp / "sem").string(); }
  TempDir temp;
};

TEST_F(SemaphoreDirTest, OneTrailingSeparatorIsReplacedBySlash) {
  for (std::string value : {Sem(), Sem() + "/", Sem() + "\\"}) {
    door.session.SemaphoreDir.clear();
    EXPECT_EQ(StartUp({{"RASEM", value}}), -1) << value;
    EXPECT_EQ(door.session.SemaphoreDir, Sem() + "/") << value;
  }
}

TEST_F(SemaphoreDirTest, EmptyOrOnlyASeparatorGivesNoFolder) {
  for (std::string value : {"", "/", "\\"}) {
    // Taking off the one separator leaves an empty name, so "/" means no folder and not the root.
    // The old value has to be overwritten in that case too.
    door.session.SemaphoreDir = "stale";
    EXPECT_EQ(StartUp({{"RASEM", value}}), -1) << value;
    EXPECT_EQ(door.session.SemaphoreDir, "") << value;
  }
}

TEST_F(SemaphoreDirTest, TheCurrentFolderStaysTheSame) {
  std::filesystem::path before = std::filesystem::current_path();
  StartUp({{"RASEM", Sem()}});
  EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST_F(SemaphoreDirTest, AMissingFolderStopsWithExitCodeSix) {
  std::string missing = (temp / "missing").string();
  EXPECT_EQ(StartUp({{"RASEM", missing + "/"}}), 6);
  // The folder is named without its trailing separator. Neither the clear-screen sequence nor the
  // banner appears, so the folder is checked before they are sent.
  EXPECT_EQ(Output(),
            "A Directory Change error has occured trying to locate\r\n" + missing + "\r\n");
  EXPECT_THAT(Output(), ::testing::Not(HasSubstr("QMDoor")));
}

TEST_F(SemaphoreDirTest, AnUnreadableCurrentFolderStopsWithExitCodeSix) {
  // The child process removes its own current folder; the test's folder stays as it is.
  std::filesystem::path gone = temp / "gone";
  for (std::string value : {Sem(), std::string()}) {
    // Created again in each pass, because the child of the pass before has removed it.
    std::filesystem::create_directory(gone);
    // The child exits with 100 if it could not lose its current folder and with 101 if the
    // start-up gave another code or wrote something, so 6 stands for the full check. std::_Exit
    // skips destructors, so the child's copy of the fixture cleans up nothing that the parent
    // still uses. The empty RASEM shows that the current folder is read even when no folder is
    // named.
    EXPECT_EXIT(
        {
          if (::chdir(gone.c_str()) != 0 || ::rmdir(gone.c_str()) != 0) std::_Exit(100);
          std::_Exit(StartUp({{"RASEM", value}}) == 6 && Output().empty() ? 6 : 101);
        },
        ::testing::ExitedWithCode(6), "")
        << "RASEM=" << value;
  }
}

TEST_F(SemaphoreDirTest, AFileIsNoFolder) {
  testing::WriteFileBytes(temp / "plain", {'x'});
  EXPECT_EQ(StartUp({{"RASEM", (temp / "plain").string()}}), 6);
}

TEST_F(SemaphoreDirTest, TheNameIsCutTo45Characters) {
  // 45 characters name the folder; what follows them is not read.
  std::filesystem::path deep = temp / "sem";
  std::string name = deep.string();
  // Guards the unsigned subtraction below. A name of 30 characters gets a slash and 45 - 30 - 1 =
  // 14 q's; one longer than 44 would wrap round to a huge count.
  ASSERT_LT(name.size(), 45u);
  std::string padded = name + "/" + std::string(45 - name.size() - 1, 'q');
  ASSERT_EQ(padded.size(), 45u);
  std::filesystem::create_directory(padded);
  EXPECT_EQ(StartUp({{"RASEM", padded + "/ignored"}}), -1);
  EXPECT_EQ(door.session.SemaphoreDir, padded + "/");
}

// The same checks on folders kept in memory: no folder of the machine is needed or touched.
class SemaphoreDirInMemoryTest : public DoorStartUpTest {
 protected:
  SemaphoreDirInMemoryTest() {
    files = &memory;
    memory.AddFolder("/bbs/sem");
    memory.SetFile("/bbs/plain", {'x'});
  }
  testing::MemoryFileSystem memory{"/bbs/node1"};
};

TEST_F(SemaphoreDirInMemoryTest, AnExistingFolderIsTakenAndAnythingElseStopsWithExitCodeSix) {
  EXPECT_EQ(StartUp({{"RASEM", "/bbs/sem\\"}}), -1);
  EXPECT_EQ(door.session.SemaphoreDir, "/bbs/sem/");
  EXPECT_EQ(StartUp({{"RASEM", "../sem"}}), -1) << "taken from the current folder";
  // A name that does not exist, a file, and a path that leads through a file are all refused with
  // the same code and message.
  for (const char* name : {"/bbs/none", "/bbs/plain", "/bbs/plain/sem"}) {
    terminal.ClearOutput();
    EXPECT_EQ(StartUp({{"RASEM", name}}), 6) << name;
    EXPECT_EQ(Output(), std::string("A Directory Change error has occured trying to locate\r\n") +
                            name + "\r\n");
  }
}

TEST_F(SemaphoreDirInMemoryTest, AnUnreadableCurrentFolderStopsWithExitCodeSixAndSaysNothing) {
  memory.RemoveCurrentFolder();
  for (std::string value : {"/bbs/sem", ""}) {
    terminal.ClearOutput();
    EXPECT_EQ(StartUp({{"RASEM", value}}), 6) << "RASEM=" << value;
    EXPECT_EQ(Output(), "");
  }
}

struct PathCase {
  const char* name;
  std::string path;
  std::string dir;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class DebugDefaultsTest : public testing::DoorFixture,
                          public ::testing::WithParamInterface<PathCase> {};

TEST_P(DebugDefaultsTest, KeepsTheProgramsFolder) {
  door.session.node_text = "7";
  door.session.flags[2] = "x";
  DoorDebugDefaults(door, GetParam().path);
  EXPECT_EQ(door.session.ProgramDir, GetParam().dir);
  EXPECT_EQ(door.session.node_text, "01");
  EXPECT_EQ(door.session.flags[2], "");
}

// Both kinds of separator end the folder part, and the last one is kept as written, not turned
// into a slash as in SemaphoreDir. A path without a separator gives an empty folder.
INSTANTIATE_TEST_SUITE_P(
    Paths, DebugDefaultsTest,
    ::testing::Values(PathCase{.name = "Absolute", .path = "/opt/bbs/vantorra", .dir = "/opt/bbs/"},
                      PathCase{.name = "NameOnly", .path = "vantorra", .dir = ""},
                      PathCase{
                          .name = "DosPath", .path = "C:\\DOORS\\VTR.EXE", .dir = "C:\\DOORS\\"},
                      PathCase{.name = "Empty", .path = "", .dir = ""}),
    [](const auto& info) { return std::string(info.param.name); });

class ExitProcedureTest : public DoorLayerFixture {};

TEST_F(ExitProcedureTest, ResetsTheColoursThenCallsTheHookAndFlushes) {
  std::vector<std::string> seen;
  door.shutdown.exit_hook = [&](Door& d, const EndOfRun& end) {
    // Flushing inside the hook captures what has been written by then, so seen[0] shows that the
    // reset comes before the hook and not after it.
    d.console.Flush();
    seen.push_back(terminal.output());
    EXPECT_EQ(end.exit_code, 2);
    DoorWrite(d, Colour{11, 0, 0}, "bye");
  };
  DoorExitProcedure(door, EndOfRun{2});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "\x1b[0m");
  EXPECT_EQ(terminal.output(), "\x1b[0m\x1b[0;1;36;40mbye");
  EXPECT_TRUE(door.shutdown.ending);
}

TEST_F(ExitProcedureTest, RunsOnlyOnce) {
  int calls = 0;
  door.shutdown.exit_hook = [&](Door&, const EndOfRun&) { ++calls; };
  DoorExitProcedure(door, EndOfRun{0});
  DoorExitProcedure(door, EndOfRun{0});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Output(), "\x1b[0m");
}

TEST_F(ExitProcedureTest, TheHooksOutputCannotEndTheProgramAgain) {
  DoorCheckTime(door);
  // One minute is left and the clock then moves on by one, so the time is used up when the hook
  // writes. The flag finished is set after that write and shows that it returned instead of ending
  // the run.
  door.time.MinutesLeft = 1;
  clock.Advance(std::chrono::minutes(1));
  bool finished = false;
  door.shutdown.exit_hook = [&](Door& d, const EndOfRun&) {
    DoorWriteLn(d, Colour{4, 0, 0}, "Sorry You Have Exceeded Your Time Limit");
    finished = true;
  };
  EXPECT_NO_THROW(DoorExitProcedure(door, EndOfRun{2}));
  EXPECT_TRUE(finished);
  EXPECT_THAT(terminal.output(), HasSubstr("Sorry You Have Exceeded Your Time Limit\r\n"));
}

TEST_F(ExitProcedureTest, TheHookSeesTheResetColour) {
  // After the reset, a write in the colour used last must still send its sequence.
  DoorWrite(door, Colour{11, 0, 0}, "menu");
  door.shutdown.exit_hook = [](Door& d, const EndOfRun&) {
    DoorWrite(d, Colour{11, 0, 0}, "Returning to ");
  };
  ForgetOutput();
  DoorExitProcedure(door, EndOfRun{0});
  EXPECT_EQ(terminal.output(), "\x1b[0m\x1b[0;1;36;40mReturning to ");
  // "menu" fills columns 1 to 4, so the R of the hook's text is in column 5, and 0x0b is colour 11
  // on black. Had the reset left 11 in CurrentColour, the hook's write would have sent no sequence
  // and come out in the terminal's default colours.
  EXPECT_EQ(screen().At({5, 1}).attribute, 0x0b);
}

TEST_F(ExitProcedureTest, AFailingHookStillFlushes) {
  door.shutdown.exit_hook = [](Door& d, const EndOfRun&) {
    DoorWrite(d, d.output.CurrentColour, "partial");
    RaiseRunTimeError(dos_error::kDiskWrite);
  };
  EXPECT_THROW(DoorExitProcedure(door, EndOfRun{0}), RunTimeError);
  // The error reaches the caller, yet the text written before it has been sent. No colour sequence
  // stands before "partial" because the hook writes in the current colour.
  EXPECT_EQ(terminal.output(), "\x1b[0mpartial");
}

}  // namespace
}  // namespace vtr

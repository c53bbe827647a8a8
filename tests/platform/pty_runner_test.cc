/*
 * Runs real child processes on a pseudo-terminal and checks how a session starts, feeds, signals
 * and reaps them. Shell wraps a script in /bin/sh; a test then alternates WaitForOutput and Send,
 * and ends with Wait, which gives the exit code. A marker such as "ready" is awaited before a
 * signal or hang-up, since the script must have got that far for the result to mean anything.
 * Matched text stays in output(), so the whole transcript can still be searched after the program
 * ends.
 */
#include "support/pty_runner.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace vtr::testing {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kPatience{10'000};

PtySession Shell(const std::string& script, const std::filesystem::path& dir = "/",
                 const std::vector<std::string>& env = {}) {
  return PtySession::Start("/bin/sh", {"-c", script}, dir, env);
}

TEST(PtySessionTest, TypedLineReachesTheProgramAndItsExitCodeComesBack) {
  PtySession session = Shell("echo ready; read x; echo got $x; exit 3");
  ASSERT_TRUE(session.WaitForOutput("ready", kPatience));
  // The carriage return stands for the Enter key: the terminal's usual input mode turns it into
  // the newline that completes the shell's read.
  ASSERT_TRUE(session.Send("hello\r"));
  EXPECT_TRUE(session.WaitForOutput("got hello", kPatience));
  EXPECT_EQ(session.Wait(kPatience), 3);
  EXPECT_NE(session.output().find("ready"), std::string::npos);
}

TEST(PtySessionTest, EachWaitLooksForTextAfterThePreviousMatch) {
  PtySession session = Shell("echo prompt; read x; echo prompt; read x; echo done");
  ASSERT_TRUE(session.WaitForOutput("prompt", kPatience));
  ASSERT_TRUE(session.Send("1\r"));
  ASSERT_TRUE(session.WaitForOutput("prompt", kPatience));
  ASSERT_TRUE(session.Send("2\r"));
  EXPECT_TRUE(session.WaitForOutput("done", kPatience));
  EXPECT_EQ(session.Wait(kPatience), 0);
  // Both prompts were consumed by the earlier waits, so no third one is found although output()
  // still holds two. The bound is short because this wait is expected to run out.
  EXPECT_FALSE(session.WaitForOutput("prompt", milliseconds{100}));
}

TEST(PtySessionTest, RunsInTheFolderWithTheEnvironmentAndAScreenOf80By25) {
  TempDir dir;
  PtySession session = Shell("pwd -P; echo \"term=$TERM extra=$EXTRA home=$HOME\"; stty size",
                             dir.path(), {"EXTRA=yes"});
  EXPECT_EQ(session.Wait(kPatience), 0);
  // pwd -P prints the path with symbolic links resolved, so the expected folder must be made
  // canonical too. The terminal turns each newline into "\r\n" on output.
  std::string folder = std::filesystem::canonical(dir.path()).string();
  EXPECT_NE(session.output().find(folder + "\r\n"), std::string::npos) << session.output();
  // Nothing of the test's own environment but PATH (stty is found through it).
  EXPECT_NE(session.output().find("term=ansi extra=yes home=\r\n"), std::string::npos)
      << session.output();
  EXPECT_NE(session.output().find("25 80"), std::string::npos) << session.output();
}

TEST(PtySessionTest, AProgramThatCannotStartExitsWith127) {
  PtySession session = PtySession::Start("/no/such/program", {}, "/");
  EXPECT_EQ(session.Wait(kPatience), 127);
  EXPECT_NE(session.output().find("cannot start /no/such/program"), std::string::npos);
}

TEST(PtySessionTest, AMissingFolderIsReportedByTheChild) {
  PtySession session = PtySession::Start("/bin/true", {}, "/no/such/folder");
  EXPECT_EQ(session.Wait(kPatience), 127);
  EXPECT_NE(session.output().find("cannot enter /no/such/folder"), std::string::npos);
}

TEST(PtySessionTest, WaitsAreBounded) {
  PtySession session = Shell("sleep 30");
  EXPECT_FALSE(session.WaitForOutput("never", milliseconds{50}));
  int code = 0;
  // The timeout itself records a test failure, which this macro catches and matches by its text.
  // The non-fatal form may use the local variable code; the fatal one could not.
  EXPECT_NONFATAL_FAILURE(code = session.Wait(milliseconds{100}), "did not end");
  EXPECT_EQ(code, -1);
}

// The program does nothing but wait, so that only the hang-up's signal can end it: a program that
// read from the terminal could see the end of its input first and end on its own.
TEST(PtySessionTest, HangingUpSendsTheProgramSighup) {
  PtySession session = Shell("echo ready; exec sleep 60");
  ASSERT_TRUE(session.WaitForOutput("ready", kPatience));
  session.HangUp();
  // Death by a signal is reported as a shell does it, 128 plus the signal number: SIGHUP is 1, so
  // 129.
  EXPECT_EQ(session.Wait(kPatience), 128 + SIGHUP);
}

TEST(PtySessionTest, SignalReachesTheProgram) {
  PtySession session = Shell("echo ready; read x");
  ASSERT_TRUE(session.WaitForOutput("ready", kPatience));
  session.Signal(SIGTERM);
  EXPECT_EQ(session.Wait(kPatience), 128 + SIGTERM);
}

TEST(PtySessionTest, ALotOfOutputDoesNotStallTheProgram) {
  PtySession session = Shell("i=0; while [ $i -lt 3000 ]; do echo line $i; i=$((i+1)); done");
  EXPECT_EQ(session.Wait(kPatience), 0);
  EXPECT_NE(session.output().find("line 2999\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vtr::testing

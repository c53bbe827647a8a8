// The real door on the connections Linux boards make: the caller's socket handed over in
// DOOR32.SYS, and a raw telnet stream on standard input and output (--telnet, as behind socat).
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/bbs_records.h"
#include "common/records.h"
#include "support/drop_files.h"
#include "support/pty_runner.h"
#include "support/socket_runner.h"
#include "support/temp_dir.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using Stdio = SocketSession::Stdio;

const std::string kDoor = std::string(VANTORRA_BIN_DIR) + "/vantorra";
const std::string IAC = "\xff", WILL = "\xfb", WONT = "\xfc", DO = "\xfd", DONT = "\xfe";
const std::string SB = "\xfa", SE = "\xf0", ECHO = "\x01", SGA = "\x03", TTYPE = "\x18",
                  NAWS = "\x1f";
const std::string kNamePrompt = "Please Enter Your Name : ";
const std::string kMenu = "Waiting For Your Command";
const std::string kGoodbye = "Returning to ";

class ConnectionEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    users = {TestUser("SYSOP", 120, 500, 0, 255), TestUser("JOHN SMITH-JONES", 100, 80, 40, 30)};
    WriteFileBytes(dir / "USERS.DAT", RecordBytes(users));
    WriteFileBytes(dir / "RENEGADE.DAT",
                   RecordBytes(std::vector<BbsConfigRecord>{TestConfig(1000)}));
    auto setup = Encode(TestSetup());
    WriteFileBytes(dir / "SETUP.VTR", {setup.begin(), setup.end()});
  }

  // The DOOR32.SYS the BBS writes for John on node 3, and the door started with it.
  void StartWithDoor32(const std::string& connection_type, const std::string& handle, Stdio stdio) {
    std::string drop_file = Door32SysText({.first_name = "John",
                                           .last_name = "Smith-Jones",
                                           .handle = "Johnny",
                                           .connection_type = connection_type,
                                           .socket = handle},
                                          "\r\n");
    WriteFileBytes(dir / "DOOR32.SYS", {drop_file.begin(), drop_file.end()});
    door.Start(kDoor, {"3", "DOOR32.SYS"}, dir.path(), stdio);
  }

  std::string Log() const {
    if (!std::filesystem::exists(dir / "PROG_ERR.LOG")) return "";
    std::vector<uint8_t> bytes = ReadFileBytes(dir / "PROG_ERR.LOG");
    return std::string(bytes.begin(), bytes.end());
  }

  // Esc on the menu bar twice: the drop-down closes, then the casino is left.
  void LeaveWithEscTwice() {
    ASSERT_TRUE(door.Send("\x1b"));
    std::this_thread::sleep_for(200ms);  // two keys, not Esc Esc in one read
    ASSERT_TRUE(door.Send("\x1b"));
    EXPECT_TRUE(door.WaitForOutput(kGoodbye, 10s)) << door.received();
  }

  TempDir dir;
  std::vector<BbsUserRecord> users;
  SocketSession door;
};

// A client's usual greeting before the name: its options and its window size.
const std::string kClientGreeting =
    IAC + WILL + TTYPE + IAC + WILL + NAWS + IAC + SB + NAWS + "\x00\x50\x00\x19"s + IAC + SE;

TEST_F(ConnectionEndToEnd, AWholeVisitThroughTheSocketOfDoor32Sys) {
  StartWithDoor32("2", std::to_string(door.program_socket()), Stdio::kEndedAndPipe);
  ASSERT_TRUE(door.Send(kClientGreeting));
  ASSERT_TRUE(door.WaitForOutput(kNamePrompt, 10s)) << door.received();
  ASSERT_TRUE(door.Send("JOHN SMITH-JONES\r\n"));
  ASSERT_TRUE(door.WaitForOutput(kMenu, 15s)) << door.received();
  LeaveWithEscTwice();
  EXPECT_EQ(door.Wait(10s), 0);
  EXPECT_EQ(door.output(), "") << "standard output received bytes";
  EXPECT_EQ(door.errors(), "");
  EXPECT_NE(door.received().find(IAC + DONT + TTYPE), std::string::npos);
  EXPECT_NE(door.received().find(IAC + DONT + NAWS), std::string::npos);
  ASSERT_TRUE(std::filesystem::exists(dir / "GAMBLERS.VTR"));
  EXPECT_EQ(ReadFileBytes(dir / "GAMBLERS.VTR").size(), size_t(GamblerRecord::kSize));
  EXPECT_EQ(Log(), "");
}

TEST_F(ConnectionEndToEnd, TheSocketClosingIsTheHangUp) {
  StartWithDoor32("2", std::to_string(door.program_socket()), Stdio::kEndedAndPipe);
  ASSERT_TRUE(door.WaitForOutput(kNamePrompt, 10s)) << "standard input at its end is no hang-up";
  ASSERT_TRUE(door.Send("JOHN SMITH-JONES\r"));
  ASSERT_TRUE(door.WaitForOutput(kMenu, 15s)) << door.received();
  door.Hangup();
  EXPECT_EQ(door.Wait(10s), 1);
  EXPECT_NE(Log().find("Caller Hung Up"), std::string::npos) << Log();
  EXPECT_EQ(door.output(), "");
}

// A handle that is no open socket: said on standard error and in PROG_ERR.LOG, and the caller
// is served on standard input and output (here the socket, plain, without telnet).
TEST_F(ConnectionEndToEnd, ABadHandleFallsBackToStandardInputAndOutput) {
  StartWithDoor32("2", "250", Stdio::kSocket);
  ASSERT_TRUE(door.WaitForOutput(kNamePrompt, 10s)) << door.received();
  ASSERT_TRUE(door.Send("JOHN SMITH-JONES\r"));
  ASSERT_TRUE(door.WaitForOutput(kMenu, 15s)) << door.received();
  LeaveWithEscTwice();
  EXPECT_EQ(door.Wait(10s), 0);
  const std::string problem = "the socket handle 250 of " + (dir / "DOOR32.SYS").string() +
                              " is not open: the caller is served on standard input and output";
  EXPECT_EQ(door.errors(), "vantorra: " + problem + "\n");
  EXPECT_NE(Log().find("Connection Problem\r\nNode : 3\r\n" + problem + "\r\n"), std::string::npos)
      << Log();
  EXPECT_EQ(door.received().find(IAC), std::string::npos) << "no telnet on plain standard output";
}

// What the plain telnet client does on a port: it answers the door's request for character
// mode, then sends every key as it is typed, Enter as CR NUL.
TEST_F(ConnectionEndToEnd, TelnetFlagGivesCharacterModeFromTheFirstKey) {
  door.Start(kDoor, {"--telnet", "1"}, dir.path(), Stdio::kSocket);
  ASSERT_TRUE(door.WaitForBytes(6, 10s));
  EXPECT_EQ(door.received().substr(0, 6), IAC + WILL + ECHO + IAC + WILL + SGA)
      << "the request comes before anything else";
  ASSERT_TRUE(door.Send(IAC + DO + ECHO + IAC + DO + SGA));
  ASSERT_TRUE(door.WaitForOutput(kNamePrompt, 10s)) << door.received();
  for (char key : std::string("John Smith-Jones")) {
    ASSERT_TRUE(door.Send(std::string(1, key)));
    ASSERT_TRUE(door.WaitForOutput(std::string(1, char(std::toupper(key))), 5s))
        << "the door echoes each key as it comes";
  }
  ASSERT_TRUE(door.Send("\r\0"s));
  ASSERT_TRUE(door.WaitForOutput(kMenu, 15s)) << door.received();
  LeaveWithEscTwice();
  EXPECT_EQ(door.Wait(10s), 0);
  std::string after_request = door.received().substr(6);
  for (const std::string& verb : {WILL, WONT, DO, DONT}) {
    EXPECT_EQ(after_request.find(IAC + verb), std::string::npos) << "the door answered an answer";
  }
}

// A client that says DONT ECHO echoes its keys itself (RFC 857): the door stops echoing and says
// WONT ECHO once; DO ECHO turns the door's echo on again.
TEST_F(ConnectionEndToEnd, DontEchoLeavesTheEchoToTheClientUntilDoEcho) {
  door.Start(kDoor, {"--telnet", "1"}, dir.path(), Stdio::kSocket);
  ASSERT_TRUE(door.WaitForBytes(6, 10s));
  ASSERT_TRUE(door.Send(IAC + DO + ECHO + IAC + DO + SGA));
  ASSERT_TRUE(door.WaitForOutput(kNamePrompt, 10s)) << door.received();
  const size_t prompt_end = door.received().size();
  ASSERT_TRUE(door.Send(IAC + DONT + ECHO));
  ASSERT_TRUE(door.WaitForOutput(IAC + WONT + ECHO, 5s)) << door.received();
  ASSERT_TRUE(door.Send("John" + IAC + DONT + ECHO));
  std::this_thread::sleep_for(500ms);  // the keys are read before the next request
  ASSERT_TRUE(door.Send(IAC + DO + ECHO));
  ASSERT_TRUE(door.WaitForOutput(IAC + WILL + ECHO, 5s)) << door.received();
  EXPECT_EQ(door.received().substr(prompt_end), IAC + WONT + ECHO + IAC + WILL + ECHO)
      << "nothing echoed, the second DONT ECHO not answered";
  ASSERT_TRUE(door.Send(" Smith-Jones"));
  ASSERT_TRUE(door.WaitForOutput(" SMITH-JONES", 5s)) << "the door echoes again";
  ASSERT_TRUE(door.Send("\r\0"s));
  ASSERT_TRUE(door.WaitForOutput(kMenu, 15s)) << door.received();
  LeaveWithEscTwice();
  EXPECT_EQ(door.Wait(10s), 0);
}

// socat's EXEC:...,pty puts the telnet stream on a pseudo-terminal: it is still a caller's, who
// gets no local rows and whose function keys are not the SysOp's.
TEST_F(ConnectionEndToEnd, ATelnetStreamOnAPseudoTerminalIsARemoteVisit) {
  PtySession caller = PtySession::Start(kDoor, {"--telnet", "1"}, dir.path());
  ASSERT_TRUE(caller.WaitForOutput(IAC + WILL + ECHO + IAC + WILL + SGA, 10s)) << caller.output();
  ASSERT_TRUE(caller.Send(IAC + DO + ECHO + IAC + DO + SGA));
  ASSERT_TRUE(caller.WaitForOutput(kNamePrompt, 10s)) << caller.output();
  ASSERT_TRUE(caller.Send("john smith-jones\r"));
  ASSERT_TRUE(caller.WaitForOutput(kMenu, 15s)) << caller.output();
  ASSERT_TRUE(caller.Send("\x1bOP"));  // F1
  ASSERT_TRUE(caller.Send("6"));
  ASSERT_TRUE(caller.WaitForOutput(" Bank ", 10s)) << caller.output();
  for (const char* local_only : {"Port :", "Current Gambler :", "Flags:"}) {
    EXPECT_EQ(caller.output().find(local_only), std::string::npos) << local_only;
  }
  ASSERT_TRUE(caller.Send("\x1b"));
  std::this_thread::sleep_for(200ms);
  ASSERT_TRUE(caller.Send("\x1b"));
  EXPECT_TRUE(caller.WaitForOutput(kGoodbye, 10s)) << caller.output();
  EXPECT_EQ(caller.Wait(10s), 0);
}

}  // namespace
}  // namespace vtr::testing

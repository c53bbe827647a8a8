#include "board/connection.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/door_run.h"
#include "support/drop_files.h"
#include "support/package_drop_files.h"
#include "support/result_matchers.h"
#include "support/test_names.h"

namespace vtr::testing {
namespace {

using ::testing::HasSubstr;

// What line 2 of a DOOR32.SYS names: a descriptor the test opens for the case.
enum class Handle {
  kConnectedSocket,
  kClosed,
  kFile,
  kPipe,
  kListeningSocket,
  kDatagramSocket,
  kOutOfRange,
  kStandardOutput,  // 1: the BBS serves the caller on standard input and output
};

struct ConnectionCase {
  const char* what;
  std::string connection_type;  // DOOR32.SYS line 1
  Handle handle;
  // Decides three expectations at once: with true, input and output are both the handle and telnet
  // is on; with false they are 0 and 1 and telnet is off.
  bool uses_socket;
  // Empty means that the handover must be ok, even where the socket is not used, as for a local
  // connection or handle 1.
  std::string problem;  // part of the reason given, when the socket cannot be used
};

void PrintTo(const ConnectionCase& c, std::ostream* os) { *os << c.what; }

DropFileCaller MaryLou(const std::string& connection_type, const std::string& socket) {
  return {.first_name = "Mary",
          .last_name = "Lou",
          .handle = "Lulu",
          .connection_type = connection_type,
          .socket = socket};
}

const ConnectionCase kConnectionCases[] = {
    {"telnet socket", "2", Handle::kConnectedSocket, true, ""},
    {"closed handle", "2", Handle::kClosed, false, "is not open"},
    {"a file", "2", Handle::kFile, false, "is a file, not a socket"},
    {"a pipe", "2", Handle::kPipe, false, "is a pipe, not a socket"},
    {"a listening socket", "2", Handle::kListeningSocket, false, "is a listening socket"},
    {"a datagram socket", "2", Handle::kDatagramSocket, false, "is not a stream socket"},
    {"out of range", "2", Handle::kOutOfRange, false, "is out of range"},
    {"standard output named as the handle", "2", Handle::kStandardOutput, false, ""},
    {"local connection keeps stdio", "0", Handle::kConnectedSocket, false, ""},
    {"serial connection keeps stdio", "1", Handle::kConnectedSocket, false, ""},
};

class ConnectionTest : public VisitFixture, public ::testing::WithParamInterface<ConnectionCase> {
 protected:
  // Runs after a failed assertion too, so a case cannot leak descriptors into the next one, where
  // they would shift the numbers that open() hands out.
  ~ConnectionTest() override {
    for (int fd : opened) ::close(fd);
  }

  // Takes ownership of the descriptor and returns it, so a call can be wrapped around the one that
  // opens it. A failed open marks the test as failed but does not stop it: -1 is stored like the
  // rest, and close(-1) merely returns an error.
  int Keep(int fd) {
    if (fd < 0) ADD_FAILURE() << "could not open the case's descriptor";
    opened.push_back(fd);
    return fd;
  }

  std::string HandleNumber(Handle handle) {
    int pair[2] = {-1, -1};
    switch (handle) {
      case Handle::kConnectedSocket:
        // The other end is kept open as well, so that the socket under test still has a connected
        // peer.
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) == 0) Keep(pair[1]);
        return std::to_string(Keep(pair[0]));
      case Handle::kClosed: {
        int fd = ::open("/dev/null", O_RDONLY);
        ::close(fd);
        // This number was valid a moment ago and is deliberately not given to Keep(): the
        // destructor would otherwise close a number that may belong to something else by then.
        // POSIX hands out the lowest free number, so a later open can take it again.
        return std::to_string(fd);
      }
      case Handle::kFile:
        // Opened without O_CREAT, so SETUP.VTR must exist by now.
        return std::to_string(Keep(::open((dir / "SETUP.VTR").c_str(), O_RDONLY)));
      case Handle::kPipe:
        if (::pipe(pair) == 0) Keep(pair[1]);
        return std::to_string(Keep(pair[0]));
      case Handle::kListeningSocket: {
        int fd = Keep(::socket(AF_UNIX, SOCK_STREAM, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;  // bound to a name the kernel chooses
        // The length covers the address family and no path, which is what makes Linux pick an
        // abstract name. No socket file is left behind to remove.
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(sa_family_t)) != 0 ||
            ::listen(fd, 1) != 0) {
          ADD_FAILURE() << "could not listen";
        }
        return std::to_string(fd);
      }
      case Handle::kDatagramSocket:
        if (::socketpair(AF_UNIX, SOCK_DGRAM, 0, pair) == 0) Keep(pair[1]);
        return std::to_string(Keep(pair[0]));
      case Handle::kOutOfRange:
        // Above 2147483647, the largest 32-bit int, so no descriptor can have this number.
        // std::stoi() would throw on it, but the test converts the handle only for cases that use
        // the socket.
        return "3000000000";
      case Handle::kStandardOutput:
        return "1";
    }
    // Not reached for the enumerators above, each of which returns; it gives the function a value
    // after the switch.
    return "";
  }

  void WriteDropFile(const std::string& text) {
    dir.WriteBytes(dir / "DOOR32.SYS", {text.begin(), text.end()});
  }

  // The arguments are laid out as in argv: the program's name first, then the node and, if given,
  // the drop file. A relative drop file name is looked up in the fixture's folder.
  CallerConnection Choose(const std::vector<std::string>& arguments) {
    return ChooseConnection(ParseCommandLine(arguments), files, dir.path());
  }

  // Descriptors the destructor closes.
  std::vector<int> opened;
};

TEST_P(ConnectionTest, TheDropFileChoosesTheCallersDescriptors) {
  const ConnectionCase& c = GetParam();
  // Must come before HandleNumber(), which opens SETUP.VTR for the file case.
  WriteSetup();
  std::string handle = HandleNumber(c.handle);
  WriteDropFile(Door32SysText(MaryLou(c.connection_type, handle), "\r\n"));
  CallerConnection connection = Choose({"vantorra", "1", "DOOR32.SYS"});
  if (c.uses_socket) {
    EXPECT_EQ(connection.input_fd, std::stoi(handle));
    EXPECT_EQ(connection.output_fd, std::stoi(handle));
  } else {
    EXPECT_EQ(connection.input_fd, 0);
    EXPECT_EQ(connection.output_fd, 1);
  }
  EXPECT_EQ(connection.telnet, c.uses_socket);
  EXPECT_FALSE(connection.ask_for_character_mode) << "the BBS has negotiated already";
  if (c.problem.empty()) {
    EXPECT_THAT(connection.handover, IsOk());
  } else {
    ASSERT_FALSE(connection.handover.ok());
    // The message has to name both the handle and the full path of the drop file, so that the
    // SysOp can tell which file to look at.
    EXPECT_THAT(connection.handover.problem(),
                HasSubstr("the socket handle " + handle + " of " + (dir / "DOOR32.SYS").string() +
                          " " + c.problem));
    EXPECT_THAT(connection.handover.problem(), HasSubstr("served on standard input and output"));
  }
}

// GoogleTest does not accept blanks in test names, so the descriptions go through TestName()
// first.
INSTANTIATE_TEST_SUITE_P(Handles, ConnectionTest, ::testing::ValuesIn(kConnectionCases),
                         [](const auto& info) { return TestName(info.param.what); });

using ConnectionChoiceTest = ConnectionTest;

// The alias gives the plain tests a suite name of their own. They run without a parameter, so they
// must not call GetParam().
TEST_F(ConnectionChoiceTest, SetupsDropFileForTheNodeHandsOverItsSocketToo) {
  // The paths count from 0 and the nodes from 1, so index 1 is node 2. It is set before
  // WriteSetup() so that the written file can carry it.
  setup.DropFilePath[1] = "DOOR32.SYS";
  WriteSetup();
  std::string handle = HandleNumber(Handle::kConnectedSocket);
  WriteDropFile(Door32SysText(MaryLou("2", handle), "\n"));
  EXPECT_EQ(Choose({"vantorra", "2"}).input_fd, std::stoi(handle));
  EXPECT_EQ(Choose({"vantorra", "1"}).input_fd, 0) << "node 1 has no drop file";
}

TEST_F(ConnectionChoiceTest, StandardInputAndOutputWithoutAUsableDoor32Sys) {
  WriteSetup();
  // Three ways to have no DOOR32.SYS: no argument, a file that does not exist, and a drop file of
  // another format.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"vantorra", "1"},
                                                    {"vantorra", "1", "MISSING.SYS"},
                                                    {"vantorra", "1", "DOOR.SYS"}}) {
    dir.WriteBytes(dir / "DOOR.SYS", {'C', 'O', 'M', '0', ':', '\r', '\n'});
    CallerConnection connection = Choose(arguments);
    EXPECT_EQ(connection.input_fd, 0);
    EXPECT_EQ(connection.output_fd, 1);
    EXPECT_FALSE(connection.telnet);
    EXPECT_THAT(connection.handover, IsOk()) << "the name check reports a bad drop file";
  }
}

// The counterpart of the DOOR32.SYS cases: with no drop file no BBS has negotiated for the door,
// so it has to ask for character mode itself.
TEST_F(ConnectionChoiceTest, TelnetFlagOnStandardInputAndOutputAsksForCharacterMode) {
  WriteSetup();
  CallerConnection connection = Choose({"vantorra", "--telnet", "1"});
  EXPECT_EQ(connection.input_fd, 0);
  EXPECT_EQ(connection.output_fd, 1);
  EXPECT_TRUE(connection.telnet);
  EXPECT_TRUE(connection.ask_for_character_mode);
}

// DOOR32.SYS as the packages write it. Synchronet's standard I/O (0 and -1) and ENiGMA½'s 2 and -1
// name no socket; Talisman names its own socket while it relays the door's standard input and
// output; GameSrv names its own handle of the connection, which the door's process does not have.
// None of them is a connection problem. Synchronet's socket I/O hands over its socket.
TEST_F(ConnectionChoiceTest, EachPackagesDoor32SysIsReadAsThePackageMeansIt) {
  WriteSetup();
  const BoardUser user{.number = 3, .real_name = "Mary Lou", .alias = "Lulu"};
  const int socket = std::stoi(HandleNumber(Handle::kConnectedSocket));
  // Taken after the socket pair is open. The other way round, the pair would be given the number
  // just freed, and the handle would not be closed at all.
  const int closed = std::stoi(HandleNumber(Handle::kClosed));
  struct Case {
    const char* what;
    std::string text;
    // 0 stands for standard input and output; another value is the socket expected for both
    // directions.
    int input_fd;
  };
  for (const Case& c :
       {Case{"Synchronet standard I/O", SynchronetDoor32(user), 0},
        Case{"ENiGMA", EnigmaDoor32(user), 0}, Case{"Talisman", TalismanDoor32(user, socket), 0},
        Case{"GameSrv", GameSrvDoor32(user, closed), 0}, Case{"Mystic", MysticDoor32(user), 0},
        Case{"Synchronet socket I/O", SynchronetDoor32(user, socket), socket}}) {
    WriteDropFile(c.text);
    CallerConnection connection = Choose({"vantorra", "1", "DOOR32.SYS"});
    EXPECT_EQ(connection.input_fd, c.input_fd) << c.what;
    EXPECT_EQ(connection.output_fd, c.input_fd == 0 ? 1 : c.input_fd) << c.what;
    EXPECT_EQ(connection.telnet, c.input_fd != 0) << c.what;
    EXPECT_THAT(connection.handover, IsOk()) << c.what;
  }
}

// A handle that is no number, on a file of connection type 2: a connection problem, reported,
// and the caller is served on standard input and output.
TEST_F(ConnectionChoiceTest, AHandleThatIsNoNumberIsAConnectionProblem) {
  WriteSetup();
  WriteDropFile(Door32SysText(MaryLou("2", "socket"), "\r\n"));
  CallerConnection connection = Choose({"vantorra", "1", "DOOR32.SYS"});
  EXPECT_EQ(connection.input_fd, 0);
  EXPECT_THAT(connection.handover,
              FailsWith("the socket handle \"socket\" of " + (dir / "DOOR32.SYS").string() +
                        " is not a number: the caller is served on standard input and output"));
}

// The problem reaches the SysOp twice, and the visit goes on.
class ConnectionProblemVisitTest : public DoorRunFixture {};

TEST_F(ConnectionProblemVisitTest, IsReportedOnStandardErrorAndInTheLog) {
  InstallBoard();
  const std::string problem =
      "the socket handle 9 of /bbs/DOOR32.SYS is not open: the caller is ...";
  // The problem is put in by hand, so no descriptor 9 and no /bbs folder are needed.
  connection = Problem(problem);
  terminal.Keys("SYSOP\r").Keys("\x1b");
  EXPECT_EQ(RunDoor(), 0);
  EXPECT_EQ(errors.str(), "vantorra: " + problem + "\n");
  std::vector<uint8_t> bytes = FileBytes("PROG_ERR.LOG");
  std::string log(bytes.begin(), bytes.end());
  // The date is matched literally but the time by pattern, since only the time may differ between
  // runs.
  EXPECT_THAT(log, ::testing::MatchesRegex("Error Log Generated by Vantorra \r\n"
                                           "Date : 03-14-94 At [0-9][0-9]:[0-9][0-9]:[0-9][0-9]\r\n"
                                           "Connection Problem\r\n"
                                           "Node : 1\r\n.*"));
  // Pins the end of the log: the problem's own text comes last, after the node, with nothing
  // behind it.
  EXPECT_TRUE(log.ends_with("\r\nNode : 1\r\n" + problem + "\r\n")) << log;
  EXPECT_EQ(ReadGamblers().size(), 1u) << "the visit went on";
  EXPECT_THAT(Output(), Not(HasSubstr("Connection Problem"))) << "not on the caller's screen";
}

}  // namespace
}  // namespace vtr::testing

#include "platform/terminal/posix_terminal.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/time/system_clock.h"

namespace vtr {
namespace {

using std::chrono::milliseconds;
using namespace std::string_literals;

// Long enough for anything that is on its way; only a broken terminal ever waits this long.
constexpr milliseconds kPatience{5000};

class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }
  int get() const { return fd_; }
  void Reset(int fd) {
    Close();
    fd_ = fd;
  }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

void SendAll(int fd, std::string_view bytes) {
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
}

bool Readable(int fd, milliseconds wait) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, int(wait.count())) > 0;
}

MATCHER_P(IsKey, key, "") { return arg.kind == KeyEvent::Kind::kKey && arg.key == key; }
MATCHER(IsClosed, "") { return arg.kind == KeyEvent::Kind::kClosed; }
MATCHER(IsTimeout, "") { return arg.kind == KeyEvent::Kind::kTimeout; }

// A terminal as a BBS on this system hands it over: keys from a pipe, output to a socket. The
// socket keeps message boundaries, so one read shows exactly what one write call sent.
class PipeTerminalTest : public ::testing::Test {
 protected:
  PipeTerminalTest() {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, out) != 0) std::abort();
    keys_in.Reset(in[1]);
    terminal_in.Reset(in[0]);
    terminal_out.Reset(out[0]);
    output.Reset(out[1]);
  }

  // One write call's bytes as the caller receives them.
  std::string ReceiveOnePiece() {
    if (!Readable(output.get(), kPatience)) return "(nothing)";
    std::string piece(1 << 16, '\0');
    ssize_t n = ::recv(output.get(), piece.data(), piece.size(), 0);
    piece.resize(n > 0 ? size_t(n) : 0);
    return piece;
  }

  Descriptor keys_in, terminal_in, terminal_out, output;
};

TEST_F(PipeTerminalTest, KeysArriveDecodedOneAtATime) {
  PosixTerminal terminal(terminal_in.get(), terminal_out.get());
  SendAll(keys_in.get(), "a\x1b[A\r\n\x7f");
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{'a', 0})));
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{0, 72})));
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{13, 0})));
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{8, 0})));
  EXPECT_THAT(terminal.WaitKey(milliseconds{0}), IsTimeout());
}

TEST_F(PipeTerminalTest, LoneEscIsTheEscKeyOnceNothingFollows) {
  PosixTerminal terminal(terminal_in.get(), terminal_out.get());
  SendAll(keys_in.get(), "\x1b");
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{27, 0})));
}

TEST_F(PipeTerminalTest, EscAndADigitInOneReadAreBothKeys) {
  PosixTerminal terminal(terminal_in.get(), terminal_out.get());
  SendAll(keys_in.get(),
          "\x1b"
          "6");
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{27, 0})));
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{'6', 0})));
}

TEST_F(PipeTerminalTest, ACallersEscAndLetterAreTwoKeysTheLocalKeyboardsOneAltKey) {
  PosixTerminal terminal(terminal_in.get(), terminal_out.get());
  SendAll(keys_in.get(),
          "\x1b"
          "d");
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{0, 32}))) << "the local keyboard's Alt-D";
  terminal.SetAltKeys(false);
  SendAll(keys_in.get(),
          "\x1b"
          "d");
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{27, 0})));
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{'d', 0})));
}

// A source watched with the terminal, as the door watches its watchers: one poll serves both,
// and the source ends a key wait when it has something for the door.
class PipeSource : public WaitSource {
 public:
  explicit PipeSource(int fd) : fd_(fd) {}
  void AddToWait(std::vector<pollfd>& watched) override { watched.push_back({fd_, POLLIN, 0}); }
  void Serve(std::span<const pollfd> ready) override {
    if (ready.empty() || !(ready[0].revents & POLLIN)) return;
    char byte;
    if (::read(fd_, &byte, 1) == 1) received += byte;
  }
  bool WaitOver() const override { return !received.empty(); }
  std::string received;

 private:
  int fd_;
};

TEST_F(PipeTerminalTest, AWatchedSourceIsServedInTheSameWaitAndEndsIt) {
  int side[2];
  ASSERT_EQ(::pipe(side), 0);
  Descriptor side_in(side[1]), side_out(side[0]);
  PipeSource source(side_out.get());
  PosixTerminal terminal(terminal_in.get(), terminal_out.get());
  terminal.WatchAlso(&source);
  SendAll(side_in.get(), "s");
  EXPECT_THAT(terminal.WaitKey(kPatience), IsTimeout()) << "the wait ends long before its limit";
  EXPECT_EQ(source.received, "s");
  source.received.clear();  // taken, as the door takes a watcher's key
  // The terminal's own keys still come and are decoded as before.
  SendAll(keys_in.get(), "k");
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{'k', 0})));
  terminal.WatchAlso(nullptr);
  SendAll(side_in.get(), "t");
  EXPECT_THAT(terminal.WaitKey(milliseconds{50}), IsTimeout());
  EXPECT_EQ(source.received, "") << "a source no longer watched is not served";
}

TEST_F(PipeTerminalTest, CrAndLfInSeparateReadsAreOneEnter) {
  PosixTerminal terminal(terminal_in.get(), terminal_out.get());
  SendAll(keys_in.get(), "\r");
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{13, 0})));
  SendAll(keys_in.get(), "\nz");
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{'z', 0})));
}

// A telnet stream on the connection: commands never arrive as keys and are answered; IAC IAC is
// the key 255, CR NUL one Enter, also when a read ends in the middle; 255 goes out doubled.
TEST_F(PipeTerminalTest, ATelnetStreamGivesOnlyTheCallersKeys) {
  PosixTerminal terminal(terminal_in.get(), terminal_out.get());
  terminal.UseTelnet(/*ask_for_character_mode=*/false);
  SendAll(keys_in.get(),
          "\xff\xfb\x18"
          "a\xff");
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{'a', 0})));
  EXPECT_THAT(terminal.WaitKey(milliseconds{0}), IsTimeout());
  EXPECT_EQ(ReceiveOnePiece(), "\xff\xfe\x18") << "IAC DONT TTYPE";
  SendAll(keys_in.get(), "\xff\r");
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{255, 0})));
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{13, 0})));
  SendAll(keys_in.get(), "\0z"s);
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{'z', 0})));
  terminal.Write("\xb3\xff");
  terminal.Flush();
  EXPECT_EQ(ReceiveOnePiece(), "\xb3\xff\xff");
}

TEST_F(PipeTerminalTest, TheRequestForCharacterModeGoesFirst) {
  PosixTerminal terminal(terminal_in.get(), terminal_out.get());
  terminal.UseTelnet(/*ask_for_character_mode=*/true);
  terminal.Write("Name : ");
  terminal.Flush();
  EXPECT_EQ(ReceiveOnePiece(), "\xff\xfb\x01\xff\xfb\x03Name : ") << "WILL ECHO, WILL SGA";
  SendAll(keys_in.get(), "\xff\xfd\x01\xff\xfd\x03j");
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{'j', 0})));
  EXPECT_THAT(terminal.WaitKey(milliseconds{0}), IsTimeout());
  EXPECT_FALSE(Readable(output.get(), milliseconds{0})) << "an agreement was answered";
}

TEST_F(PipeTerminalTest, WithoutTelnetByte255IsAKeyBothWays) {
  PosixTerminal terminal(terminal_in.get(), terminal_out.get());
  SendAll(keys_in.get(), "\xff\xfb\x18");
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{255, 0})));
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{251, 0})));
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{24, 0})));
  terminal.Write("\xff");
  terminal.Flush();
  EXPECT_EQ(ReceiveOnePiece(), "\xff");
}

TEST_F(PipeTerminalTest, TimeoutWhenNoKeyComes) {
  PosixTerminal terminal(terminal_in.get(), terminal_out.get());
  EXPECT_THAT(terminal.WaitKey(milliseconds{0}), IsTimeout());
  EXPECT_THAT(terminal.WaitKey(milliseconds{10}), IsTimeout());
}

TEST_F(PipeTerminalTest, ClosedInputGivesClosedEveryTimeAfterTheLastKeys) {
  PosixTerminal terminal(terminal_in.get(), terminal_out.get());
  SendAll(keys_in.get(), "x\x1b");
  keys_in.Close();
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{'x', 0})));
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{27, 0})));
  for (int i = 0; i < 3; ++i) EXPECT_THAT(terminal.WaitKey(kPatience), IsClosed());
}

TEST_F(PipeTerminalTest, OutputArrivesOnlyAfterFlushInOnePiece) {
  PosixTerminal terminal(terminal_in.get(), terminal_out.get());
  terminal.Write("Please Enter ");
  terminal.Write("Your Name : ");
  EXPECT_FALSE(Readable(output.get(), milliseconds{0}));
  terminal.Flush();
  EXPECT_EQ(ReceiveOnePiece(), "Please Enter Your Name : ");
  EXPECT_FALSE(Readable(output.get(), milliseconds{0}));
  terminal.Flush();  // nothing queued: nothing sent
  EXPECT_FALSE(Readable(output.get(), milliseconds{0}));
}

TEST_F(PipeTerminalTest, AKeyWaitSendsWhatIsQueuedFirst) {
  PosixTerminal terminal(terminal_in.get(), terminal_out.get());
  terminal.Write("Press a key");
  terminal.WaitKey(milliseconds{0});
  EXPECT_EQ(ReceiveOnePiece(), "Press a key");
}

// A name typed ahead in one packet: the keys are taken without a write each, and their echo goes
// out in one write when the door waits with no key left.
TEST_F(PipeTerminalTest, KeysTypedAheadAreEchoedInOneWrite) {
  PosixTerminal terminal(terminal_in.get(), terminal_out.get());
  terminal.Write("Name : ");
  SendAll(keys_in.get(), "abc");
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{'a', 0})));
  EXPECT_EQ(ReceiveOnePiece(), "Name : ");
  for (char next : {'b', 'c'}) {
    terminal.Write(std::string(1, char(next - 1)));
    EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{uint8_t(next), 0})));
  }
  terminal.Write("c\r\n");
  EXPECT_FALSE(Readable(output.get(), milliseconds{0})) << "sent while keys were queued";
  EXPECT_THAT(terminal.WaitKey(milliseconds{0}), IsTimeout());
  EXPECT_EQ(ReceiveOnePiece(), "abc\r\n");
}

TEST_F(PipeTerminalTest, AVanishedCallerClosesTheTerminal) {
  PosixTerminal terminal(terminal_in.get(), terminal_out.get());
  SendAll(keys_in.get(), "x");
  output.Close();
  terminal.Write("anyone there?");
  terminal.Flush();  // EPIPE: no signal ends the program
  EXPECT_THAT(terminal.WaitKey(kPatience), IsClosed());
  terminal.Write("more");
  terminal.Flush();
  EXPECT_THAT(terminal.WaitKey(kPatience), IsClosed());
}

TEST_F(PipeTerminalTest, HangUpSignalClosesTheInputOfThatTerminalOnly) {
  {
    PosixTerminal terminal(terminal_in.get(), terminal_out.get());
    ASSERT_EQ(::raise(SIGHUP), 0);
    EXPECT_THAT(terminal.WaitKey(kPatience), IsClosed());
    EXPECT_THAT(terminal.WaitKey(kPatience), IsClosed());
  }
  PosixTerminal later(terminal_in.get(), terminal_out.get());
  EXPECT_THAT(later.WaitKey(milliseconds{0}), IsTimeout());
}

struct SignalCase {
  const char* name;
  int signal_number;
  HangUpCause cause;
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class ClosingSignalTest : public PipeTerminalTest,
                          public ::testing::WithParamInterface<SignalCase> {};

// Each signal that ends a session closes the terminal with its own cause and cuts a delay short;
// the keys already typed go with it.
TEST_P(ClosingSignalTest, TheSignalClosesTheTerminalWithItsCause) {
  PosixTerminal terminal(terminal_in.get(), terminal_out.get());
  SendAll(keys_in.get(), "x");
  ASSERT_EQ(::raise(GetParam().signal_number), 0);
  SystemClock clock;
  KeyEvent delay = terminal.Delay(clock, std::chrono::hours{1});
  EXPECT_EQ(delay.kind, KeyEvent::Kind::kClosed);
  EXPECT_EQ(delay.cause, GetParam().cause);
  KeyEvent key = terminal.WaitKey(kPatience);
  EXPECT_THAT(key, IsClosed());
  EXPECT_EQ(key.cause, GetParam().cause);
}

INSTANTIATE_TEST_SUITE_P(Signals, ClosingSignalTest,
                         ::testing::Values(SignalCase{"Sighup", SIGHUP, HangUpCause::kInputClosed},
                                           SignalCase{"Sigterm", SIGTERM, HangUpCause::kTerminated},
                                           SignalCase{"Sigint", SIGINT, HangUpCause::kInterrupted}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PipeTerminalTest, KeysTypedDuringADelayWaitForTheNextKeyWait) {
  PosixTerminal terminal(terminal_in.get(), terminal_out.get());
  SendAll(keys_in.get(), "ab");
  SystemClock clock;
  EXPECT_EQ(terminal.Delay(clock, milliseconds{30}).kind, KeyEvent::Kind::kTimeout);
  EXPECT_THAT(terminal.WaitKey(milliseconds{0}), IsKey((Key{'a', 0})));
  EXPECT_THAT(terminal.WaitKey(milliseconds{0}), IsKey((Key{'b', 0})));
}

// 64 KB wait to be taken at most; the keys typed beyond them while the door is busy are dropped,
// and once the door has taken what waits it takes keys again.
TEST_F(PipeTerminalTest, KeysBeyondSixtyFourKilobytesTypedDuringADelayAreDropped) {
  constexpr size_t kKept = 64 * 1024;
  ASSERT_GE(::fcntl(keys_in.get(), F_SETPIPE_SZ, 4 * kKept), int(4 * kKept));
  PosixTerminal terminal(terminal_in.get(), terminal_out.get());
  SendAll(keys_in.get(), std::string(kKept, 'k') + std::string(2 * kKept, 'd'));
  SystemClock clock;
  // Delays (a message on the screen) until the door has read everything typed.
  for (int delay = 0; delay < 100 && Readable(terminal_in.get(), milliseconds{0}); ++delay) {
    EXPECT_EQ(terminal.Delay(clock, milliseconds{20}).kind, KeyEvent::Kind::kTimeout);
  }
  ASSERT_FALSE(Readable(terminal_in.get(), milliseconds{0})) << "everything typed was read";
  size_t kept = 0;
  while (true) {
    KeyEvent event = terminal.WaitKey(milliseconds{0});
    if (event.kind != KeyEvent::Kind::kKey) break;
    ASSERT_EQ(event.key, (Key{'k', 0})) << "after " << kept << " keys";
    ++kept;
  }
  EXPECT_EQ(kept, kKept);
  SendAll(keys_in.get(), "z");
  EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{'z', 0})));
}

TEST_F(PipeTerminalTest, ADelayEndsAtOnceWhenTheInputEnds) {
  PosixTerminal terminal(terminal_in.get(), terminal_out.get());
  keys_in.Close();
  SystemClock clock;
  EXPECT_EQ(terminal.Delay(clock, std::chrono::hours{1}).kind, KeyEvent::Kind::kClosed);
}

// Output to a pipe whose reader is gone: noticed while the door waits for a key, though nothing
// is written then.
TEST(PosixTerminalOutputTest, AClosedOutputIsNoticedWhileWaitingForAKey) {
  int in[2], out[2];
  ASSERT_EQ(::pipe(in), 0);
  ASSERT_EQ(::pipe(out), 0);
  Descriptor keys_in(in[1]), terminal_in(in[0]), reader(out[0]), writer(out[1]);
  PosixTerminal terminal(terminal_in.get(), writer.get());
  EXPECT_THAT(terminal.WaitKey(milliseconds{0}), IsTimeout());
  reader.Close();
  EXPECT_THAT(terminal.WaitKey(std::chrono::hours{1}), IsClosed());
}

// A caller who reads slowly: every write returns at once, the rest of the output goes out while
// the door waits for keys, and the descriptor the BBS handed over stays blocking.
TEST(PosixTerminalOutputTest, OutputToASlowCallerNeverBlocksTheDoor) {
  int in[2], out[2];
  ASSERT_EQ(::pipe(in), 0);
  ASSERT_EQ(::pipe(out), 0);
  Descriptor keys_in(in[1]), terminal_in(in[0]), reader(out[0]), writer(out[1]);
  std::string text;
  for (int i = 0; text.size() < 300'000; ++i) text += std::to_string(i) + ' ';
  PosixTerminal terminal(terminal_in.get(), writer.get());
  terminal.Write(text);
  terminal.Flush();  // a pipe holds far less: this returns with most of it still queued
  terminal.Write("!");
  terminal.Flush();
  EXPECT_EQ(::fcntl(writer.get(), F_GETFL) & O_NONBLOCK, 0);
  std::string received;
  std::thread caller([&] {
    char buffer[4096];
    ssize_t n;
    while (received.size() < text.size() + 1 &&
           (n = ::read(reader.get(), buffer, sizeof buffer)) > 0) {
      received.append(buffer, n);
      std::this_thread::sleep_for(std::chrono::microseconds{200});
    }
  });
  for (int waits = 0; waits < 1000 && received.size() < text.size() + 1; ++waits) {
    EXPECT_THAT(terminal.WaitKey(milliseconds{20}), IsTimeout());
  }
  caller.join();
  EXPECT_TRUE(received == text + "!");
}

// A caller who takes nothing at all: once the limit passes the terminal closes as at a hang-up.
TEST(PosixTerminalOutputTest, ACallerWhoTakesNothingCountsAsGone) {
  int in[2], out[2];
  ASSERT_EQ(::pipe(in), 0);
  ASSERT_EQ(::pipe(out), 0);
  Descriptor keys_in(in[1]), terminal_in(in[0]), reader(out[0]), writer(out[1]);
  PosixTerminal terminal(terminal_in.get(), writer.get(), milliseconds{100});
  terminal.Write(std::string(1 << 18, 'x'));
  KeyEvent event = terminal.WaitKey(std::chrono::hours{1});
  EXPECT_THAT(event, IsClosed());
  EXPECT_EQ(event.cause, HangUpCause::kInputClosed);
}

// The last flush, when the terminal goes, waits for a caller who takes nothing; SIGTERM ends that
// wait.
TEST(PosixTerminalOutputTest, SigtermEndsTheLastFlushToACallerWhoTakesNothing) {
  int out[2], ready[2];
  ASSERT_EQ(::pipe(out), 0);
  ASSERT_EQ(::pipe(ready), 0);
  Descriptor reader(out[0]), writer(out[1]), ready_in(ready[0]), ready_out(ready[1]);
  std::fflush(nullptr);
  pid_t child = ::fork();
  if (child == 0) {
    {
      PosixTerminal terminal(/*input_fd=*/-1, writer.get());
      terminal.Write(std::string(1 << 18, 'x'));
      (void)!::write(ready_out.get(), "r", 1);
    }
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready_in.get(), &byte, 1), 1);
  ::usleep(50'000);  // into the last flush
  ASSERT_EQ(::kill(child, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(PosixTerminalOutputTest, LargeOutputReachesANonBlockingPipeWhole) {
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  Descriptor reader(out[0]), writer(out[1]);
  ASSERT_EQ(::fcntl(writer.get(), F_SETFL, O_NONBLOCK), 0);
  std::string text;
  for (int i = 0; text.size() < 1'000'000; ++i) text += std::to_string(i) + ' ';
  std::string received;
  std::thread caller([&] {
    char buffer[8192];
    ssize_t n;
    while ((n = ::read(reader.get(), buffer, sizeof buffer)) > 0) received.append(buffer, n);
  });
  {
    PosixTerminal terminal(/*input_fd=*/-1, writer.get());
    terminal.Write(text);
    terminal.Flush();
  }
  writer.Close();
  caller.join();
  EXPECT_EQ(received.size(), text.size());
  EXPECT_TRUE(received == text);
}

// A terminal on a pseudo-terminal, as on a local console or under a telnet daemon.
class PtyTerminalTest : public ::testing::Test {
 protected:
  PtyTerminalTest() {
    int master_fd, slave_fd;
    if (::openpty(&master_fd, &slave_fd, nullptr, nullptr, nullptr) != 0) std::abort();
    master.Reset(master_fd);
    slave.Reset(slave_fd);
    original = Settings();
  }

  termios Settings() const {
    termios settings{};
    if (::tcgetattr(slave.get(), &settings) != 0) ADD_FAILURE() << "tcgetattr failed";
    return settings;
  }

  void ExpectOriginalSettings() const {
    termios now = Settings();
    EXPECT_EQ(now.c_iflag, original.c_iflag);
    EXPECT_EQ(now.c_oflag, original.c_oflag);
    EXPECT_EQ(now.c_cflag, original.c_cflag);
    EXPECT_EQ(now.c_lflag, original.c_lflag);
    EXPECT_EQ(std::memcmp(now.c_cc, original.c_cc, sizeof now.c_cc), 0);
  }

  // Starts a child process that opens a terminal on the pty and reports when it is raw, then
  // runs `end` in the child. Returns the child's pid once the terminal is raw.
  template <typename End>
  pid_t ChildWithTerminal(End end) {
    int ready[2];
    if (::pipe(ready) != 0) std::abort();
    std::fflush(nullptr);  // the child must not write the test's buffered output again
    pid_t child = ::fork();
    if (child == 0) {
      ::close(ready[0]);
      auto* terminal = new PosixTerminal(slave.get(), slave.get());
      (void)!::write(ready[1], "r", 1);
      end(terminal);
      _exit(99);
    }
    ::close(ready[1]);
    char byte = 0;
    EXPECT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    return child;
  }

  Descriptor master, slave;
  termios original{};
};

TEST_F(PtyTerminalTest, RawModeWhileTheTerminalExistsAndRestoredAfterwards) {
  ASSERT_TRUE(original.c_lflag & ECHO) << "a new pty starts cooked";
  {
    PosixTerminal terminal(slave.get(), slave.get());
    termios raw = Settings();
    EXPECT_FALSE(raw.c_lflag & (ECHO | ICANON | ISIG | IEXTEN));
    EXPECT_FALSE(raw.c_iflag & (ICRNL | INLCR | IGNCR | IXON));
    EXPECT_FALSE(raw.c_oflag & OPOST);
  }
  ExpectOriginalSettings();
}

TEST_F(PtyTerminalTest, KeysAreNotEchoedNorTranslated) {
  PosixTerminal terminal(slave.get(), slave.get());
  // Ctrl-C and Ctrl-S are keys, not a signal or a stop of the output.
  SendAll(master.get(), "ab\r\x03\x13");
  for (char c : "ab\r\x03\x13"s)
    EXPECT_THAT(terminal.WaitKey(kPatience), IsKey((Key{uint8_t(c), 0})));
  terminal.Write("x\n");
  terminal.Flush();
  // An echo of the keys would come before the output; a translated LF would be CR LF.
  std::string seen;
  while (seen.size() < 2 && Readable(master.get(), kPatience)) {
    char buffer[64];
    ssize_t n = ::read(master.get(), buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, n);
  }
  EXPECT_EQ(seen, "x\n");
}

TEST_F(PtyTerminalTest, SettingsAreRestoredWhenASignalEndsTheProgram) {
  pid_t child = ChildWithTerminal([](PosixTerminal*) {
    rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    for (;;) ::pause();
  });
  EXPECT_FALSE(Settings().c_lflag & ECHO) << "the child's terminal is raw";
  ASSERT_EQ(::kill(child, SIGQUIT), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGQUIT) << "status " << status;
  ExpectOriginalSettings();
}

// The BBS ends a session with SIGTERM: the program is not killed but told, so that it can commit
// the visit; its terminal settings go back when it ends.
TEST_F(PtyTerminalTest, SigtermClosesTheTerminalOfAWaitingProgram) {
  pid_t child = ChildWithTerminal([](PosixTerminal* terminal) {
    KeyEvent event = terminal->WaitKey(std::chrono::hours{1});
    bool terminated =
        event.kind == KeyEvent::Kind::kClosed && event.cause == HangUpCause::kTerminated;
    delete terminal;
    _exit(terminated ? 0 : 1);
  });
  ASSERT_EQ(::kill(child, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  ExpectOriginalSettings();
}

// A fault that kills the program (a division by zero, a bad memory access) still leaves the
// caller's terminal usable.
struct FaultCase {
  const char* name;
  int signal_number;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class PtyTerminalFaultTest : public PtyTerminalTest,
                             public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PtyTerminalFaultTest, SettingsAreRestoredWhenAFaultEndsTheProgram) {
  const int signal_number = GetParam().signal_number;
  pid_t child = ChildWithTerminal([signal_number](PosixTerminal*) {
#ifndef VTR_SANITIZERS
    // (Under the UndefinedBehaviorSanitizer the division is reported before the processor
    // faults: the signal is only raised.)
    if (signal_number == SIGFPE) {
      volatile int zero = 0;
      volatile int quotient = 1 / zero;  // the processor's own division fault
      (void)quotient;
    }
#endif
    ::raise(signal_number);
  });
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << "status " << status;
  ExpectOriginalSettings();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PtyTerminalFaultTest,
    ::testing::Values(FaultCase{.name = "DivisionByZero", .signal_number = SIGFPE},
                      FaultCase{.name = "BadAddress", .signal_number = SIGSEGV},
                      FaultCase{.name = "BusError", .signal_number = SIGBUS},
                      FaultCase{.name = "BadInstruction", .signal_number = SIGILL}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PtyTerminalTest, SettingsAreRestoredAtANormalExit) {
  pid_t child = ChildWithTerminal([](PosixTerminal*) { std::exit(0); });
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  ExpectOriginalSettings();
}

TEST_F(PtyTerminalTest, AHungUpTerminalIsClosed) {
  PosixTerminal terminal(slave.get(), slave.get());
  master.Close();
  EXPECT_THAT(terminal.WaitKey(kPatience), IsClosed());
  EXPECT_THAT(terminal.WaitKey(kPatience), IsClosed());
}

}  // namespace
}  // namespace vtr

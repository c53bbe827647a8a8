#include "compare/visit_player.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include "compare/differences.h"
#include "compare/wait_notice.h"
#include "platform/screen/shadow_screen.h"
#include "support/child_process.h"

namespace vtr::compare {
namespace {

using std::chrono::milliseconds;
using RealClock = std::chrono::steady_clock;
using testing::ChildCommand;

constexpr int64_t kNsPerMs = 1'000'000;
// The program has settled when, for this much of its own time, it has written nothing and been
// sent no key (longer than a message that must be read stays, 1500 ms).
constexpr int64_t kSettleNs = 2000 * kNsPerMs;
// How much of the program's time a step's text may take to come, and the end after the last step.
constexpr int64_t kStepLimitNs = 90'000 * kNsPerMs;
constexpr int64_t kEndLimitNs = 90'000 * kNsPerMs;
// Real time: how long the program may go without writing or waiting before it counts as stuck,
// and how long counted output may take to arrive.
constexpr milliseconds kStuckLimit{30'000};
constexpr milliseconds kOutputArrival{5'000};
constexpr milliseconds kExitLimit{10'000};
constexpr unsigned short kColumns = 80;
constexpr unsigned short kRows = 25;

// One run of the program on a pseudo-terminal, answered wait by wait.
class Player final {
 public:
  Player(const std::vector<Step>& steps, const PlayerSettings& settings)
      : steps_(steps), settings_(settings) {}

  PlayedVisit Play() {
    Start();
    while (!(terminal_closed_ && control_closed_) && played_.refusal.empty()) Serve();
    Finish();
    return std::move(played_);
  }

 private:
  void Start() {
    const ChildCommand command(settings_.program.string(), settings_.arguments, settings_.folder,
                               PlayEnvironment(settings_, /*with_control=*/true));
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) {
      throw std::runtime_error(std::string("socketpair: ") + std::strerror(errno));
    }
    winsize size{};
    size.ws_row = kRows;
    size.ws_col = kColumns;
    pid_ = ::forkpty(&master_fd_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
    if (pid_ == 0) {
      ::dup2(pair[1], kControlFd);  // without close-on-exec: the program keeps this one
      command.Exec();
    }
    ::close(pair[1]);
    control_fd_ = pair[0];
    ::fcntl(master_fd_, F_SETFD, FD_CLOEXEC);
  }

  void Serve() {
    pollfd watched[2] = {{terminal_closed_ ? -1 : master_fd_, POLLIN, 0},
                         {control_closed_ ? -1 : control_fd_, POLLIN, 0}};
    int ready = ::poll(watched, 2, static_cast<int>(kStuckLimit.count()));
    if (ready < 0 && errno == EINTR) return;
    if (ready <= 0) return Refuse("the program neither wrote nor waited for 30 seconds");
    if (watched[0].revents) ReadOutput();
    if (watched[1].revents) TakeNotice();
  }

  // Reads what the terminal holds; false when nothing more can come.
  bool ReadOutput() {
    char buffer[8192];
    ssize_t n = ::read(master_fd_, buffer, sizeof buffer);
    if (n > 0) {
      played_.stream.append(buffer, static_cast<size_t>(n));
      return true;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    terminal_closed_ = true;  // EIO: every descriptor of the program's side is closed
    return false;
  }

  // Reads until `count` bytes have come in all (what the program has written so far).
  void ReadUpTo(uint64_t count) {
    const RealClock::time_point deadline = RealClock::now() + kOutputArrival;
    while (played_.stream.size() < count && !terminal_closed_ && RealClock::now() < deadline) {
      pollfd master{master_fd_, POLLIN, 0};
      if (::poll(&master, 1, 100) > 0 && !ReadOutput()) break;
    }
  }

  void TakeNotice() {
    WaitNotice notice;
    ssize_t got = ::recv(control_fd_, &notice, sizeof notice, 0);
    if (got < 0 && errno == EINTR) return;
    if (got != static_cast<ssize_t>(sizeof notice)) {
      control_closed_ = true;  // the program has ended (or closed it)
      return;
    }
    Answer(notice);
  }

  void Answer(const WaitNotice& notice) {
    ReadUpTo(notice.terminal_bytes);
    if (notice.terminal_bytes != terminal_bytes_) {
      terminal_bytes_ = notice.terminal_bytes;
      last_activity_ns_ = notice.elapsed_ns;
    }
    if (notice.wants_room) return Reply(WaitReply::kLookAgain);
    const bool settled =
        notice.timeout_ms < 0 || notice.elapsed_ns - last_activity_ns_ >= kSettleNs;
    if (played_.steps_played == steps_.size()) {
      if (notice.elapsed_ns - step_started_ns_ < kEndLimitNs && notice.timeout_ms >= 0) {
        return Reply(WaitReply::kTimePasses);
      }
      return Refuse("the program waits on after the last step instead of ending");
    }
    const Step& step = steps_[played_.steps_played];
    if (settled && TextShown(step)) return SendKeys(step, notice);
    if (notice.elapsed_ns - step_started_ns_ >= kStepLimitNs || notice.timeout_ms < 0) {
      return Refuse("step " + std::to_string(played_.steps_played + 1) + " (keys \"" +
                    EscapedBytes(step.keys) + "\"): \"" + EscapedBytes(step.wait_for) +
                    "\" did not appear");
    }
    Reply(WaitReply::kTimePasses);
  }

  // Whether the step's text stands on the screen as a terminal of 80 x 25 shows it now.
  bool TextShown(const Step& step) {
    if (step.wait_for.empty()) return true;
    screen_.Feed(std::string_view(played_.stream).substr(fed_));
    fed_ = played_.stream.size();
    for (int row = 1; row <= ShadowScreen::kRows; ++row) {
      if (ScreenRowText(screen_, row).find(step.wait_for) != std::string::npos) return true;
    }
    return false;
  }

  void SendKeys(const Step& step, const WaitNotice& notice) {
    std::string_view keys = step.keys;
    const RealClock::time_point deadline = RealClock::now() + kOutputArrival;
    while (!keys.empty() && RealClock::now() < deadline) {
      ssize_t n = ::write(master_fd_, keys.data(), keys.size());
      if (n > 0) {
        keys.remove_prefix(static_cast<size_t>(n));
      } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
        return Refuse("the keys of step " + std::to_string(played_.steps_played + 1) +
                      " could not be typed");
      }
    }
    ++played_.steps_played;
    played_.key_offsets.push_back(played_.stream.size());
    last_activity_ns_ = notice.elapsed_ns;
    step_started_ns_ = notice.elapsed_ns;
    Reply(WaitReply::kKeysSent);
  }

  void Reply(WaitReply reply) {
    char byte = static_cast<char>(reply);
    if (::send(control_fd_, &byte, 1, MSG_NOSIGNAL) != 1) control_closed_ = true;
  }

  void Refuse(const std::string& why) {
    if (played_.refusal.empty()) played_.refusal = why;
  }

  void Finish() {
    if (!played_.refusal.empty()) {
      testing::KillAndReap(pid_);
      played_.exit_code = -1;
    } else {
      played_.exit_code = Reap();
    }
    while (!terminal_closed_ && ReadOutput()) {
      pollfd master{master_fd_, POLLIN, 0};
      if (::poll(&master, 1, 0) <= 0) break;
    }
    ::close(master_fd_);
    ::close(control_fd_);
  }

  int Reap() {
    const RealClock::time_point deadline = RealClock::now() + kExitLimit;
    int status = 0;
    while (RealClock::now() < deadline) {
      pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) return testing::ExitCodeOfStatus(status);
      ::usleep(2000);
    }
    testing::KillAndReap(pid_);
    Refuse("the program did not end");
    return -1;
  }

  const std::vector<Step>& steps_;
  const PlayerSettings& settings_;
  PlayedVisit played_;
  pid_t pid_ = -1;
  int master_fd_ = -1;
  int control_fd_ = -1;
  bool terminal_closed_ = false;
  bool control_closed_ = false;
  uint64_t terminal_bytes_ = 0;
  int64_t last_activity_ns_ = 0;
  int64_t step_started_ns_ = 0;
  ShadowScreen screen_{WrapStyle::kModernTerminal};
  size_t fed_ = 0;  // how much of the stream the screen has been given
};

}  // namespace

std::vector<std::string> PlayEnvironment(const PlayerSettings& settings, bool with_control) {
  std::vector<std::string> env = {
      "TERM=ansi",
      "LANG=C",
      "LC_ALL=C",
      "TZ=UTC0",
      "PATH=/usr/bin:/bin",
      "LD_PRELOAD=" + settings.clock_library.string(),
      // A build with AddressSanitizer accepts the library loaded before its run-time.
      "ASAN_OPTIONS=verify_asan_link_order=0",
      std::string(kStartVariable) + "=" + std::to_string(settings.start_seconds),
      std::string(kSeedVariable) + "=" + std::to_string(settings.seed),
  };
  if (with_control)
    env.push_back(std::string(kControlFdVariable) + "=" + std::to_string(kControlFd));
  return env;
}

PlayedVisit PlayVisit(const std::vector<Step>& steps, const PlayerSettings& settings) {
  return Player(steps, settings).Play();
}

int RunProgram(const PlayerSettings& settings, const std::filesystem::path& log) {
  const ChildCommand command(settings.program.string(), settings.arguments, settings.folder,
                             PlayEnvironment(settings, /*with_control=*/false));
  int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) return -1;
  pid_t pid = ::fork();
  if (pid == 0) {
    int none = ::open("/dev/null", O_RDONLY);
    ::dup2(none, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    command.Exec();
  }
  ::close(out);
  if (pid < 0) return -1;
  const RealClock::time_point deadline = RealClock::now() + kExitLimit;
  int status = 0;
  while (RealClock::now() < deadline) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return testing::ExitCodeOfStatus(status);
    ::usleep(2000);
  }
  testing::KillAndReap(pid);
  return -1;
}

}  // namespace vtr::compare

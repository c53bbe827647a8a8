#include "figures/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace vtr::bench {
namespace {

using std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

int64_t Nanoseconds(const timeval& time) {
  return int64_t(time.tv_sec) * 1'000'000'000 + int64_t(time.tv_usec) * 1000;
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A number after "Label:" in a /proc/PID/status file.
int64_t StatusField(const std::string& status, const std::string& label) {
  size_t at = status.find(label + ":");
  if (at == std::string::npos) return 0;
  return std::strtoll(status.c_str() + at + label.size() + 1, nullptr, 10);
}

// The keys of a file through a pipe that stays open until the program has ended: a line that
// closed after the last key would be a caller hanging up, and the door ends at once on that.
// Gives the pipe's reading end; a helper process writes the keys and waits for the reader to go.
int KeysFromFile(const std::filesystem::path& file) {
  int keys = ::open(file.c_str(), O_RDONLY);
  int line[2];
  if (keys < 0 || ::pipe(line) != 0) return -1;
  if (::fork() == 0) {
    ::close(line[0]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(keys, buffer, sizeof buffer)) > 0;) {
      if (::write(line[1], buffer, size_t(n)) != n) _exit(1);
    }
    pollfd reader_gone{line[1], 0, 0};  // POLLERR once the program's end is closed
    ::poll(&reader_gone, 1, 10 * 60 * 1000);
    _exit(0);
  }
  ::close(keys);
  ::close(line[1]);
  return line[0];
}

// Sets up the child's standard files and becomes the program; never returns.
[[noreturn]] void BecomeProgram(const std::vector<std::string>& argv,
                                const std::filesystem::path& folder, const Input& input,
                                int keys_fd, int output_fd) {
  if (::chdir(folder.c_str()) != 0) _exit(126);
  int in = -1;
  switch (input.kind) {
    case Input::Kind::kPipe:
      in = keys_fd;
      break;
    case Input::Kind::kFile:
      in = KeysFromFile(input.file);
      break;
    case Input::Kind::kNothing:
      in = ::open("/dev/null", O_RDONLY);
      break;
  }
  int out = output_fd >= 0 ? output_fd : ::open("/dev/null", O_WRONLY);
  int err = ::open("/dev/null", O_WRONLY);
  if (in < 0 || out < 0 || err < 0) _exit(126);
  ::dup2(in, 0);
  ::dup2(out, 1);
  ::dup2(err, 2);
  for (int fd = 3; fd < 256; ++fd) ::close(fd);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  ::execvp(args[0], args.data());
  _exit(127);
}

// The child of a wrapper, once the wrapper has started the program.
pid_t ChildOf(pid_t parent) {
  auto deadline = SteadyClock::now() + std::chrono::seconds(10);
  while (SteadyClock::now() < deadline) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      std::string name = entry.path().filename();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::string stat = ReadText(entry.path() / "stat");
      size_t close = stat.rfind(')');
      if (close == std::string::npos) continue;
      std::istringstream fields(stat.substr(close + 2));
      char state;
      pid_t ppid;
      fields >> state >> ppid;
      if (ppid != parent) continue;
      std::string comm = stat.substr(stat.find('(') + 1, close - stat.find('(') - 1);
      if (comm != "strace") return pid_t(std::stoi(name));
    }
    std::this_thread::sleep_for(milliseconds(5));
  }
  throw std::runtime_error("the wrapped program did not start");
}

}  // namespace

RunningUsage UsageOf(pid_t pid) {
  RunningUsage usage;
  std::filesystem::path proc = "/proc/" + std::to_string(pid);
  usage.cpu_ns = std::strtoll(ReadText(proc / "schedstat").c_str(), nullptr, 10);
  std::string status = ReadText(proc / "status");
  usage.wake_ups = StatusField(status, "voluntary_ctxt_switches");
  usage.peak_rss_kb = StatusField(status, "VmHWM");
  return usage;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::filesystem::path& folder, const Input& input, bool wrapped) {
  int keys[2] = {-1, -1};
  int output[2];
  if (input.kind == Input::Kind::kPipe && ::pipe2(keys, O_CLOEXEC) != 0) Fail("pipe");
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, output) != 0) Fail("socketpair");
  pid_ = ::fork();
  if (pid_ < 0) Fail("fork");
  if (pid_ == 0) BecomeProgram(argv, folder, input, keys[0], output[1]);
  if (keys[0] >= 0) ::close(keys[0]);
  ::close(output[1]);
  keys_fd_ = keys[1];
  output_fd_ = output[0];
  watched_ = wrapped ? ChildOf(pid_) : pid_;
}

ChildProcess::~ChildProcess() {
  if (!ended_) Kill();
  if (keys_fd_ >= 0) ::close(keys_fd_);
  ::close(output_fd_);
}

void ChildProcess::Send(std::string_view keys) {
  if (::write(keys_fd_, keys.data(), keys.size()) != ssize_t(keys.size())) Fail("sending keys");
}

void ChildProcess::CloseInput() {
  if (keys_fd_ >= 0) ::close(keys_fd_);
  keys_fd_ = -1;
}

std::vector<std::string> ChildProcess::TakeWrites(milliseconds wait) {
  std::vector<std::string> writes;
  pollfd ready{output_fd_, POLLIN, 0};
  if (::poll(&ready, 1, int(wait.count())) <= 0) return writes;
  std::string message(1 << 18, '\0');
  for (;;) {
    ssize_t n = ::recv(output_fd_, message.data(), message.size(), MSG_DONTWAIT);
    if (n <= 0) break;
    writes.emplace_back(message.data(), size_t(n));
  }
  return writes;
}

bool ChildProcess::InKeyWait() const {
  std::string call = ReadText("/proc/" + std::to_string(watched_) + "/syscall");
  if (call.empty() || call.compare(0, 7, "running") == 0) return false;
  return std::strtol(call.c_str(), nullptr, 10) == SYS_ppoll;
}

bool ChildProcess::KeysTaken() const {
  int queued = 0;
  return keys_fd_ < 0 || (::ioctl(keys_fd_, FIONREAD, &queued) == 0 && queued == 0);
}

bool ChildProcess::AwaitKeyWait(std::vector<std::string>& writes, milliseconds limit) {
  auto deadline = SteadyClock::now() + limit;
  // A delay of the door waits in ppoll too, and takes the keys that come meanwhile; but a key
  // wait ends at every second to check the time, and the door goes back to it without writing.
  // So: quiet in ppoll twice in a row (longer apart than a lone Esc waits for the rest of its
  // sequence), and woken at least once since it was first seen so.
  int64_t wake_ups_when_quiet = -1;
  int quiet_checks = 0;
  while (SteadyClock::now() < deadline) {
    std::vector<std::string> more = TakeWrites(milliseconds(70));
    writes.insert(writes.end(), more.begin(), more.end());
    if (!std::filesystem::exists("/proc/" + std::to_string(watched_) + "/syscall")) return false;
    if (!more.empty() || !KeysTaken() || !InKeyWait()) {
      quiet_checks = 0;
      wake_ups_when_quiet = -1;
      continue;
    }
    int64_t wake_ups = UsageOf(watched_).wake_ups;
    if (wake_ups_when_quiet < 0) wake_ups_when_quiet = wake_ups;
    if (++quiet_checks >= 2 && wake_ups > wake_ups_when_quiet) return true;
  }
  return false;
}

Usage ChildProcess::Wait() {
  int status = 0;
  rusage used{};
  while (::wait4(pid_, &status, 0, &used) < 0 && errno == EINTR) {
  }
  ended_ = true;
  return {Nanoseconds(used.ru_utime) + Nanoseconds(used.ru_stime), used.ru_maxrss,
          WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

void ChildProcess::Kill() {
  if (ended_) return;
  ::kill(pid_, SIGKILL);
  Wait();
}

Usage RunToEnd(const std::vector<std::string>& argv, const std::filesystem::path& folder,
               const Input& input, const std::filesystem::path& output) {
  pid_t pid = ::fork();
  if (pid < 0) Fail("fork");
  if (pid == 0) {
    // Traced only to be stopped at its exit, with its memory still there to be read.
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    int output_fd = -1;
    if (!output.empty()) output_fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    BecomeProgram(argv, folder, input, -1, output_fd);
  }
  int status = 0;
  rusage used{};
  int64_t peak_rss_kb = 0;
  for (;;) {
    while (::wait4(pid, &status, 0, &used) < 0 && errno == EINTR) {
    }
    if (!WIFSTOPPED(status)) break;
    int signal_number = 0;
    if (WSTOPSIG(status) == SIGTRAP && (status >> 16) == 0) {
      // The stop after exec: from now on, stop again at the exit.
      ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
    } else if (WSTOPSIG(status) == SIGTRAP && (status >> 16) == PTRACE_EVENT_EXIT) {
      peak_rss_kb = UsageOf(pid).peak_rss_kb;
    } else {
      signal_number = WSTOPSIG(status);
    }
    ::ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(intptr_t(signal_number)));
  }
  return {Nanoseconds(used.ru_utime) + Nanoseconds(used.ru_stime), peak_rss_kb,
          WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

}  // namespace vtr::bench

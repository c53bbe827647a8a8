#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vtr::bench {

// Where a measured program's standard input comes from.
struct Input {
  enum class Kind { kPipe, kFile, kNothing } kind = Kind::kPipe;
  std::filesystem::path file;  // for kFile
};

// What a program used, read by wait4 when it has ended.
struct Usage {
  int64_t cpu_ns = 0;       // user and system time
  int64_t peak_rss_kb = 0;  // the program's own peak (RunToEnd only)
  int exit_status = -1;
};

// The figures the kernel keeps of a running process.
struct RunningUsage {
  int64_t cpu_ns = 0;       // /proc/PID/schedstat: time on a CPU
  int64_t wake_ups = 0;     // voluntary context switches: each wait that ended
  int64_t peak_rss_kb = 0;  // VmHWM
};

RunningUsage UsageOf(pid_t pid);

// A program run by the measurements: its keys through a pipe, its output through a packet
// socket, so that each message the harness receives is exactly one write call of the program.
// The program may be wrapped (strace ...): `watched` is then the wrapper's child, found once it
// has started.
class ChildProcess final {
 public:
  ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& folder,
               const Input& input, bool wrapped = false);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  pid_t pid() const { return pid_; }
  pid_t watched() const { return watched_; }

  void Send(std::string_view keys);
  void CloseInput();
  // The program's write calls received since the last call, one string each.
  std::vector<std::string> TakeWrites(std::chrono::milliseconds wait = {});
  // Waits until the program sits in a key wait (ppoll, and back in it after a wake-up with
  // nothing written, which tells it from a delay) with its keys taken and its output received;
  // false when it ended or did not get there within `limit`.
  bool AwaitKeyWait(std::vector<std::string>& writes,
                    std::chrono::milliseconds limit = std::chrono::seconds(30));
  Usage Wait();
  void Kill();

 private:
  bool InKeyWait() const;
  bool KeysTaken() const;

  pid_t pid_ = -1;
  pid_t watched_ = -1;
  int keys_fd_ = -1;
  int output_fd_ = -1;
  bool ended_ = false;
};

// Runs a program to its end with its output thrown away (or kept in `output`, when given), and
// tells what it used. The peak RSS is read when the program exits, before its memory is gone:
// wait4's figure would count the memory of the harness that forked it too.
Usage RunToEnd(const std::vector<std::string>& argv, const std::filesystem::path& folder,
               const Input& input, const std::filesystem::path& output = {});

}  // namespace vtr::bench

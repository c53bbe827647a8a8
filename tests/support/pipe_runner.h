#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vtr::testing {

// A program with its standard input and output on pipes, as some BBS packages run doors: tests
// type into the one, read the other and may close it. Every wait is bounded; a program still
// running at the end is killed.
class PipeSession final {
 public:
  // Starts `program` with `args` in the folder `dir`, with TERM=ansi and the test's PATH, its
  // standard error on /dev/null. Throws when the pipes or the process cannot be made.
  static PipeSession Start(const std::string& program, const std::vector<std::string>& args,
                           const std::filesystem::path& dir);

  PipeSession(PipeSession&& other) noexcept;
  PipeSession& operator=(PipeSession&&) = delete;
  PipeSession(const PipeSession&) = delete;
  PipeSession& operator=(const PipeSession&) = delete;
  ~PipeSession();

  // Types the bytes; false (and a failed test) when they cannot be delivered.
  bool Send(std::string_view bytes);
  // Reads the output until `text` appears (after the previous match) or the time-out passes.
  bool WaitForOutput(std::string_view text, std::chrono::milliseconds timeout);
  // Closes the reading end of the program's standard output: the caller is gone.
  void CloseOutput();
  // Closes the program's standard input: the caller has nothing more to type.
  void CloseInput();
  pid_t pid() const { return pid_; }
  // Waits for the program's end and gives its exit code (128 + the signal number when a signal
  // ended it); on time-out the program is killed, the test fails and the result is -1.
  int Wait(std::chrono::milliseconds timeout);

  const std::string& output() const { return output_; }

 private:
  PipeSession(pid_t pid, int input_fd, int output_fd)
      : pid_(pid), input_fd_(input_fd), output_fd_(output_fd) {}

  pid_t pid_ = -1;
  int input_fd_ = -1;   // the program's standard input, written here
  int output_fd_ = -1;  // its standard output, read here
  bool reaped_ = false;
  std::string output_;
  size_t matched_up_to_ = 0;
};

}  // namespace vtr::testing

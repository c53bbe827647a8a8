#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vtr::testing {

// A program running under a pseudo-terminal (80 × 25 unless told otherwise), as a caller's session
// would be: tests send it keys and read what it shows. Every wait is bounded, so a broken program
// fails the test instead of hanging it; a program still running at the end is killed.
class PtySession final {
 public:
  // Starts `program` (a path; it is not searched for) with `args` in the folder `dir`. The
  // environment is `env` ("NAME=value" entries) and nothing else, except that TERM is "ansi" and
  // PATH is the test's own unless `env` sets them. Throws when no terminal or process can be made;
  // a program that cannot be started exits with 127 and says why on the terminal.
  static PtySession Start(const std::string& program, const std::vector<std::string>& args,
                          const std::filesystem::path& dir,
                          const std::vector<std::string>& env = {});
  // The same on a terminal of `columns` x `rows`.
  static PtySession StartSized(const std::string& program, const std::vector<std::string>& args,
                               const std::filesystem::path& dir,
                               const std::vector<std::string>& env, int columns, int rows);

  PtySession(PtySession&& other) noexcept;
  PtySession& operator=(PtySession&&) = delete;
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;
  ~PtySession();

  // Types the bytes (reading the program's output meanwhile, so neither side can block the
  // other). Fails the test and returns false when they cannot be delivered within a few seconds.
  bool Send(std::string_view bytes);
  // Types the bytes without reading anything of the program's output meanwhile: a caller who has
  // stopped reading. Fails the test and returns false when they cannot be delivered.
  bool SendWithoutReading(std::string_view bytes);
  // As Send, for a program that may be gone (killed on purpose): false without failing the test.
  bool TrySend(std::string_view bytes);
  // Reads output until `text` appears after the end of the text found by the previous call (so
  // the same prompt can be waited for again), or until the time-out passes or the program's
  // side of the terminal closes; false when the text did not appear.
  bool WaitForOutput(std::string_view text, std::chrono::milliseconds timeout);
  // Waits for the program to end and gives its exit code (128 + the signal number when a signal
  // ended it). On time-out the program is killed, the test fails and the result is -1.
  int Wait(std::chrono::milliseconds timeout);
  // Gives the terminal a new size, as when its window is resized.
  void Resize(int columns, int rows);
  // Sends a signal to the program.
  void Signal(int signal_number);
  // Closes the terminal, as when the caller drops the line: the program sees a hang-up.
  void HangUp();

  // Every byte received from the program so far.
  const std::string& output() const { return output_; }
  // The output after the end of the text found by the last WaitForOutput.
  std::string_view unmatched_output() const;
  pid_t pid() const { return pid_; }

 private:
  PtySession(pid_t pid, int master_fd) : pid_(pid), master_fd_(master_fd) {}
  // Waits up to `wait` for output and reads what has come.
  void ReadOutput(std::chrono::milliseconds wait);
  void Reap(int status);

  pid_t pid_ = -1;
  int master_fd_ = -1;
  bool terminal_closed_ = false;  // the program's side is gone (or we hung up)
  bool reaped_ = false;
  int exit_code_ = -1;
  std::string output_;
  size_t matched_up_to_ = 0;
};

}  // namespace vtr::testing

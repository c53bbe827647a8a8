#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vtr::testing {

// A program reached through one end of a socket pair: as a BBS runs a door that it hands the
// caller's socket, or as socat runs a program behind a port. The test holds the other end (the
// caller). Standard error is always read into `errors()`. Every wait is bounded; a program still
// running at the end is killed.
class SocketSession final {
 public:
  enum class Stdio {
    kSocket,        // standard input and output are the program's end of the socket
    kEndedAndPipe,  // standard input at its end (/dev/null), standard output a pipe
  };

  // Makes the socket pair; throws when it cannot.
  SocketSession();
  SocketSession(const SocketSession&) = delete;
  SocketSession& operator=(const SocketSession&) = delete;
  ~SocketSession();

  // The descriptor number of the program's end, the same in the program (for its drop file).
  int program_socket() const { return program_socket_; }

  // Starts `program` with `args` in `dir`, with TERM=ansi and the test's PATH. Throws when the
  // pipes or the process cannot be made.
  void Start(const std::string& program, const std::vector<std::string>& args,
             const std::filesystem::path& dir, Stdio stdio);

  // Sends the bytes on the caller's end; false (and a failed test) when they cannot go.
  bool Send(std::string_view bytes);
  // Reads the caller's end until `text` has arrived (after the previous match) or the time-out.
  bool WaitForOutput(std::string_view text, std::chrono::milliseconds timeout);
  // Reads the caller's end until at least `count` bytes have arrived or the time-out passes.
  bool WaitForBytes(size_t count, std::chrono::milliseconds timeout);
  // The caller hangs up: the test's end of the socket closes.
  void Hangup();
  // Waits for the program's end and gives its exit code (128 + the signal number when a signal
  // ended it); on time-out the program is killed, the test fails and the result is -1. Reads
  // everything the program still writes.
  int Wait(std::chrono::milliseconds timeout);

  const std::string& received() const { return received_; }  // on the caller's end
  const std::string& output() const { return output_; }      // on standard output (a pipe)
  const std::string& errors() const { return errors_; }      // on standard error

 private:
  // Reads what is there within `wait`; false when nothing more can come.
  bool ReadSome(std::chrono::milliseconds wait);

  pid_t pid_ = -1;
  bool reaped_ = false;
  int caller_socket_ = -1;
  int program_socket_ = -1;
  int output_fd_ = -1;  // the program's standard output, read here
  int errors_fd_ = -1;  // its standard error
  std::string received_, output_, errors_;
  size_t matched_up_to_ = 0;
};

}  // namespace vtr::testing

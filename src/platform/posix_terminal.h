#pragma once

#include <chrono>
#include <deque>
#include <string>

#include "platform/terminal.h"

namespace vtr {

// The caller's terminal on standard input and output. A terminal on standard input is put in raw
// mode (no echo, no line buffering, no CR/LF translation) and restored on every way out, signals
// included; a pipe or socket is used as it is. Escape sequences become PC keys (key_decoder.h).
//
// Ways out that restore the terminal settings: the destructor, a normal exit (atexit), and the
// signals SIGINT, SIGTERM, SIGQUIT and SIGABRT and the faults SIGFPE, SIGSEGV, SIGBUS and SIGILL,
// which then end the program with their default action. SIGHUP does not kill: it counts as the
// caller hanging up, and the next WaitKey (and every one after it) reports kClosed, so the program
// ends through its own hang-up path. SIGPIPE is ignored while a terminal exists: a write to a
// caller who is gone fails with EPIPE, which closes the terminal (output is dropped from then on
// and WaitKey reports kClosed).
class PosixTerminal : public Terminal {
 public:
  PosixTerminal(int input_fd = 0, int output_fd = 1);
  ~PosixTerminal() override;
  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  void Write(std::string_view bytes) override;
  // Writes everything queued with as few write calls as possible.
  void Flush() override;
  // Takes a key already received at once; otherwise flushes and waits in ppoll (never spinning)
  // for one. A timeout of 0 only takes what has already arrived.
  KeyEvent WaitKey(std::chrono::milliseconds timeout) override;

 private:
  using TimePoint = std::chrono::steady_clock::time_point;

  // Decodes what is pending into queued keys; `quiet` forces unfinished sequences out.
  void DecodePending(TimePoint now, bool quiet);
  // Waits up to `wait` for input and reads what has arrived; notes a closed input.
  void ReadInput(std::chrono::milliseconds wait);
  bool HungUp() const;
  void WriteOut(const char* data, size_t length);
  // The caller is gone: no more output, no more keys.
  void MarkClosed();

  int input_fd_;
  int output_fd_;
  std::string out_;
  std::string pending_input_;
  std::deque<Key> keys_;
  TimePoint last_input_{};
  bool after_cr_ = false;
  bool inside_overlong_ = false;  // the last read ended inside an overlong escape sequence
  bool input_closed_ = false;
  bool output_closed_ = false;
  int hangups_at_start_ = 0;  // SIGHUPs seen before this terminal existed do not close it
};

}  // namespace vtr

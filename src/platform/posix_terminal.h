#pragma once

#include <chrono>
#include <string>

#include "platform/terminal.h"

namespace vtr {

// The caller's terminal on standard input and output. A terminal on standard input is put in raw
// mode (no echo, no line buffering, no CR/LF translation) and restored on every way out, signals
// included; a pipe or socket is used as it is. Escape sequences become PC keys (key_decoder.h).
class PosixTerminal : public Terminal {
 public:
  PosixTerminal(int input_fd = 0, int output_fd = 1);
  ~PosixTerminal() override;

  void Write(std::string_view bytes) override;
  void Flush() override;
  KeyEvent WaitKey(std::chrono::milliseconds timeout) override;

 private:
  int input_fd_;
  int output_fd_;
  std::string out_;
  std::string pending_input_;
  // ... the helper who implements this adds what it needs.
};

}  // namespace vtr

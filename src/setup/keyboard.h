#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/terminal/keys.h"
#include "platform/terminal/terminal.h"

namespace vtr {

// Exit codes of a session that ends before the SysOp leaves with X; nothing is written then.
inline constexpr int kKeyboardClosedExit = 1;
inline constexpr int kInterruptedExit = 130;  // as a shell reports an interrupted program

// The SysOp's keys. Before it waits, a console shows the local screen as it is.
class Keyboard {
 public:
  Keyboard() = default;
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;
  virtual ~Keyboard() = default;
  // Blocks until a key comes; raises SessionAbandoned when no key can come any more.
  virtual Key ReadKey() = 0;
};

// The session ends before the SysOp leaves with X: the keyboard closed, or the SysOp interrupted
// the program with Ctrl-C (the terminal's raw mode turns it into a key). Nothing is written.
class SessionAbandoned final : public std::runtime_error {
 public:
  SessionAbandoned(const std::string& why, int exit_code)
      : std::runtime_error(why), exit_code_(exit_code) {}
  int exit_code() const { return exit_code_; }

 private:
  int exit_code_;
};

// The next ordinary key's code (1-255). Extended keys (cursor and function keys) have no use in
// the setup program and are skipped, so that their scan codes are never taken for letters.
// Ctrl-C abandons the session.
uint8_t ReadKeyCode(Keyboard& keys);
// The same, with a-z turned to upper case.
uint8_t ReadUpperKey(Keyboard& keys);

}  // namespace vtr

#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/shadow_screen.h"
#include "platform/terminal.h"

namespace vtr::testing {

class FakeClock;

// Raised when the door waits for a key and the script has none left: the test fails instead of
// hanging. The door's own end-of-run handling never catches it.
class ScriptExhausted : public std::logic_error {
 public:
  ScriptExhausted() : std::logic_error("the door waited for a key and the script had none") {}
};

// A terminal driven by a script of keys. Everything written is kept in `output()`; what the caller
// has been sent (written before the last Flush) is `flushed_output()`; `screen()` is what a
// caller's terminal (code page 437, the ANSI driver) shows of it.
class ScriptedTerminal : public Terminal {
 public:
  // Each byte becomes an ordinary key ("\r" is Enter, "\x1b" is Esc, "\b" Backspace).
  ScriptedTerminal& Keys(std::string_view keys);
  ScriptedTerminal& Extended(uint8_t scan_code);
  // The key wait sees no key for this long: the clock moves on, the wait times out.
  ScriptedTerminal& Pause(FakeClock& clock, std::chrono::milliseconds duration);
  // The input closes, as when the caller hangs up.
  ScriptedTerminal& HangUp();
  // Runs an action when the script reaches this point (inspect the screen in the middle).
  ScriptedTerminal& Then(std::function<void()> action);

  void Write(std::string_view bytes) override;
  void Flush() override;
  KeyEvent WaitKey(std::chrono::milliseconds timeout) override;

  const std::string& output() const { return output_; }
  const ShadowScreen& screen() const { return screen_; }
  std::string flushed_output() const { return output_.substr(0, flushed_size_); }
  void ClearOutput() {
    output_.clear();
    flushed_size_ = 0;
  }
  size_t flushes() const { return flushes_; }
  size_t writes() const { return writes_; }
  bool script_done() const { return script_.empty(); }

 private:
  struct Step {
    enum class Kind { kKey, kPause, kHangUp, kAction } kind = Kind::kKey;
    Key key;
    FakeClock* clock = nullptr;
    std::chrono::milliseconds duration{0};
    std::function<void()> action;
  };
  static Step MakeStep(Step::Kind kind, Key key = {});

  std::deque<Step> script_;
  std::string output_;
  ShadowScreen screen_;
  size_t flushed_size_ = 0;
  size_t flushes_ = 0;
  size_t writes_ = 0;
};

}  // namespace vtr::testing

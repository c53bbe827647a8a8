#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/shadow_screen.h"
#include "platform/terminal/terminal.h"

namespace vtr::testing {

class FakeClock;

// Raised when the door waits for a key and the script has none left: the test fails instead of
// hanging. The door's own end-of-run handling never catches it.
class ScriptExhausted final : public std::logic_error {
 public:
  ScriptExhausted() : std::logic_error("the door waited for a key and the script had none") {}
};

// A terminal driven by a script of keys. Everything written is kept in `output()`; what the caller
// has been sent (written before the last Flush) is `flushed_output()`; `screen()` is what a
// caller's terminal (code page 437, the ANSI driver) shows of it.
class ScriptedTerminal final : public Terminal {
 public:
  // Each byte becomes an ordinary key ("\r" is Enter, "\x1b" is Esc, "\b" Backspace).
  ScriptedTerminal& Keys(std::string_view keys);
  ScriptedTerminal& Extended(uint8_t scan_code);
  // The key wait sees no key for this long: the clock moves on, the wait times out.
  ScriptedTerminal& Pause(FakeClock& clock, std::chrono::milliseconds duration);
  // The input closes, as when the caller hangs up; every wait from here on reports it, and so
  // does a delay that finds it next in the script.
  ScriptedTerminal& HangUp();
  // The terminal closes for that cause (a signal ends the session), in the same way.
  ScriptedTerminal& EndSession(HangUpCause cause);
  // Runs an action when the script reaches this point (inspect the screen in the middle).
  ScriptedTerminal& Then(std::function<void()> action);

  void Write(std::string_view bytes) override;
  void Flush() override;
  KeyEvent WaitKey(std::chrono::milliseconds timeout) override;
  // Lets the time pass on the clock, unless the script's next step closes the terminal.
  KeyEvent Delay(Clock& clock, std::chrono::milliseconds duration) override;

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
  // From now on the screen is kept each time the door blocks (a key wait or a delay): what the
  // caller saw at that moment.
  void KeepScreensAtWaits() { keep_screens_ = true; }
  const std::vector<ShadowScreen>& screens_at_waits() const { return screens_at_waits_; }

 private:
  struct Step {
    enum class Kind { kKey, kPause, kHangUp, kAction } kind = Kind::kKey;
    Key key;
    FakeClock* clock = nullptr;
    HangUpCause cause = HangUpCause::kInputClosed;
    std::chrono::milliseconds duration{0};
    std::function<void()> action;
  };
  static Step MakeStep(Step::Kind kind, Key key = {});
  void KeepScreen();

  std::deque<Step> script_;
  std::string output_;
  ShadowScreen screen_;
  size_t flushed_size_ = 0;
  size_t flushes_ = 0;
  size_t writes_ = 0;
  bool keep_screens_ = false;
  std::vector<ShadowScreen> screens_at_waits_;
};

}  // namespace vtr::testing

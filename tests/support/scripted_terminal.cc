/*
 * Plays the caller's side of a session from a script of keys, pauses, actions and hang-ups. The
 * builder methods append steps, and WaitKey consumes them from the front, first running the
 * actions that are due. What the door writes goes both to output_ as raw bytes and to screen_ as a
 * picture, which is copied at waits and delays when keep_screens_ is set.
 */
#include "support/scripted_terminal.h"

#include <gtest/gtest.h>

#include "support/fake_clock.h"

namespace vtr::testing {

ScriptedTerminal::Step ScriptedTerminal::MakeStep(Step::Kind kind, Key key) {
  Step step;
  step.kind = kind;
  step.key = key;
  return step;
}

ScriptedTerminal& ScriptedTerminal::Keys(std::string_view keys) {
  for (char c : keys) {
    script_.push_back(MakeStep(Step::Kind::kKey, Key{static_cast<uint8_t>(c), 0}));
  }
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Extended(uint8_t scan_code) {
  script_.push_back(MakeStep(Step::Kind::kKey, Key{0, scan_code}));
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Pause(FakeClock& clock, std::chrono::milliseconds duration) {
  Step step = MakeStep(Step::Kind::kPause);
  step.clock = &clock;
  step.duration = duration;
  script_.push_back(step);
  return *this;
}

ScriptedTerminal& ScriptedTerminal::HangUp() { return EndSession(HangUpCause::kInputClosed); }

ScriptedTerminal& ScriptedTerminal::EndSession(HangUpCause cause) {
  Step step = MakeStep(Step::Kind::kHangUp);
  step.cause = cause;
  script_.push_back(step);
  return *this;
}

ScriptedTerminal& ScriptedTerminal::Then(std::function<void()> action) {
  Step step = MakeStep(Step::Kind::kAction);
  step.action = std::move(action);
  script_.push_back(std::move(step));
  return *this;
}

void ScriptedTerminal::Write(std::string_view bytes) {
  output_.append(bytes);
  screen_.Feed(bytes);
  ++writes_;
}

void ScriptedTerminal::Flush() {
  ++flushes_;
  // Marks how much of the output had been flushed, so that bytes written later can be told apart.
  flushed_size_ = output_.size();
}

void ScriptedTerminal::KeepScreen() {
  if (keep_screens_) screens_at_waits_.push_back(screen_);
}

KeyEvent ScriptedTerminal::WaitKey(std::chrono::milliseconds timeout) {
  Flush();  // the scripted keys come while the door waits, never ahead of it
  KeepScreen();
  while (!script_.empty() && script_.front().kind == Step::Kind::kAction) {
    // The action is moved out and its step removed before it runs, so it can safely add steps to
    // the script itself.
    auto action = std::move(script_.front().action);
    script_.pop_front();
    action();
  }
  if (script_.empty()) {
    ADD_FAILURE() << "The door waited for a key and the script had none left.";
    throw ScriptExhausted();
  }
  Step& step = script_.front();
  switch (step.kind) {
    case Step::Kind::kKey: {
      // The key is copied first, because pop_front destroys the step it comes from.
      KeyEvent event{KeyEvent::Kind::kKey, step.key};
      script_.pop_front();
      return event;
    }
    case Step::Kind::kPause: {
      // A pause longer than one wait is served over several waits, as a real terminal would.
      auto slice = std::min(step.duration, timeout);
      // A pause of 2500 ms met by waits of 1000 ms moves the clock by 1000, 1000 and 500, giving
      // three time-outs.
      step.clock->Advance(slice);
      step.duration -= slice;
      if (step.duration.count() <= 0) script_.pop_front();
      return KeyEvent{KeyEvent::Kind::kTimeout, {}};
    }
    case Step::Kind::kHangUp:
      // The step stays at the front, so every later wait reports the closed session again.
      return KeyEvent{KeyEvent::Kind::kClosed, {}, step.cause};
    case Step::Kind::kAction:
      break;
  }
  return KeyEvent{KeyEvent::Kind::kTimeout, {}};
}

// Only a hang-up at the front cuts the delay short; keys, pauses and actions stay in the script
// for the next WaitKey.
KeyEvent ScriptedTerminal::Delay(Clock& clock, std::chrono::milliseconds duration) {
  KeepScreen();
  if (!script_.empty() && script_.front().kind == Step::Kind::kHangUp) {
    return KeyEvent{KeyEvent::Kind::kClosed, {}, script_.front().cause};
  }
  clock.Sleep(duration);
  return KeyEvent{KeyEvent::Kind::kTimeout, {}};
}

}  // namespace vtr::testing

#include "door/input.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "common/text.h"
#include "door/idle_timeout.h"
#include "door/output.h"
#include "door/timekeeping.h"
#include "platform/process/errors.h"
#include "platform/terminal/keys.h"

namespace vtr {

namespace {

using std::chrono::milliseconds;

using key::kBackspace;
using key::kCtrlP;
using key::kDelete;
using key::kEnter;

// A wait ends at the next full second at the latest, so the time check runs every second.
milliseconds TimeToNextSecond(Clock& clock) {
  int hundredths = clock.Now().hundredths;
  return milliseconds(std::max(10, 1000 - hundredths * 10));
}

KeyEvent WaitForKey(Door& door) {
  StartIdleWait(door);
  for (;;) {
    KeyEvent event = door.console.WaitKey(TimeToNextSecond(door.clock));
    if (event.kind == KeyEvent::Kind::kKey) {
      ResetIdleCount(door);
      return event;
    }
    if (event.kind == KeyEvent::Kind::kClosed) throw CallerHungUp(event.cause);
    DoorCheckTime(door);
    CountIdleTime(door);
  }
}

// The SysOp's keys: the function keys and the Alt keys, which only the local keyboard has.
bool SysopScanCode(uint8_t scan) {
  constexpr uint8_t kFirstAltLetter = 16;  // Alt-Q
  constexpr uint8_t kLastAltLetter = 50;   // Alt-M
  return (scan >= scan_code::kF1 && scan <= scan_code::kF10) ||
         (scan >= kFirstAltLetter && scan <= kLastAltLetter);
}

void ServeExtendedKey(Door& door, uint8_t scan) {
  if (scan >= scan_code::kF1 && scan <= scan_code::kF10) {
    SysopKey(door, scan - scan_code::kF1 + 1);
  } else if (scan == scan_code::kAltD) {
    SnoopKey(door);
  }
  // Arrows, Home, End and the other extended keys mean nothing to the door.
}

bool AcceptedByType(InputType type, uint8_t key) {
  if (type != InputType::kDigits) return true;
  return key == kBackspace || key == kEnter || key == kCtrlP || key == kDelete ||
         (key >= '0' && key <= '9');
}

// Every control byte but the editing keys is ignored: a line holds text only, so that a typed name
// cannot ring, clear or drive the terminal of a caller it is shown to later.
bool IgnoredKey(uint8_t key) {
  if (key < 32) return key != kBackspace && key != kCtrlP && key != kEnter;
  return key >= 128;
}

bool ErasingKey(uint8_t key) { return key == kBackspace || key == kCtrlP || key == kDelete; }

// The keypad digit that moves as an arrow key does; 0 for any other key.
char KeypadDigitOf(Key key) {
  if (!key.extended()) return 0;
  switch (key.scan) {
    case scan_code::kUp:
      return '8';
    case scan_code::kDown:
      return '2';
    case scan_code::kLeft:
      return '4';
    case scan_code::kRight:
      return '6';
    default:
      return 0;
  }
}

char ReadKey(Door& door, bool arrows_as_digits) {
  for (;;) {
    DoorCheckTime(door);
    KeyEvent event = WaitForKey(door);
    if (!event.key.extended()) return static_cast<char>(event.key.code);
    if (char digit = KeypadDigitOf(event.key); arrows_as_digits && digit != 0) return digit;
    // A caller's function or Alt key is ignored: those serve the SysOp at the local keyboard.
    if (SysopScanCode(event.key.scan) && !event.from_local_keyboard) continue;
    ServeExtendedKey(door, event.key.scan);
  }
}

}  // namespace

char DoorReadKey(Door& door) { return ReadKey(door, /*arrows_as_digits=*/false); }

char DoorReadMenuKey(Door& door) { return ReadKey(door, /*arrows_as_digits=*/true); }

std::string DoorReadLine(Door& door, std::string_view echo_mask, InputType type, size_t maximum) {
  if (maximum > kMaxTextLength) maximum = kMaxTextLength;
  std::string line;
  for (;;) {
    // Extended keys are served inside DoorReadKey and never reach the line.
    auto key = static_cast<uint8_t>(DoorReadKey(door));
    if (!AcceptedByType(type, key) || IgnoredKey(key)) continue;
    if (ErasingKey(key)) {
      if (!line.empty()) {
        line.pop_back();
        DoorEchoErase(door);
      }
      continue;
    }
    if (key == kEnter) break;
    if (type == InputType::kUpperCaseText) key = static_cast<uint8_t>(UpperCase(char(key)));
    if (line.size() >= maximum) {
      DoorWrite(door, door.output.CurrentColour, "\a");
      continue;
    }
    line += static_cast<char>(key);
    const char echo = echo_mask.empty() ? static_cast<char>(key) : echo_mask.front();
    DoorEcho(door, door.output.CurrentColour, std::string_view(&echo, 1));
  }
  DoorNewLine(door);
  if (door.status.StatusLineOn) DrawStatusLine(door);
  return line;
}

}  // namespace vtr

#pragma once

#include <cstdint>

namespace vtr {

// The control codes of the keys the door reads; the ANSI driver acts on the same bytes in the
// output (a CR moves to column 1, a BS one column left, an Esc starts a sequence).
namespace key {
inline constexpr char kNul = '\0';
inline constexpr char kCtrlC = '\x03';  // interrupt
inline constexpr char kBell = '\a';
inline constexpr char kBackspace = '\b';
inline constexpr char kTab = '\t';
inline constexpr char kLineFeed = '\n';
inline constexpr char kEnter = '\r';  // carriage return
inline constexpr char kCtrlP = '\x10';
inline constexpr char kEscape = '\x1b';
inline constexpr char kDelete = '\x7f';
}  // namespace key

// PC scan codes of the extended keys (an extended key is the code 0 followed by its scan code).
namespace scan_code {
inline constexpr uint8_t kIgnored = 0;  // an unknown or malformed escape sequence
inline constexpr uint8_t kShiftTab = 15;
inline constexpr uint8_t kAltD = 32;
inline constexpr uint8_t kF1 = 59;  // F1-F10 are 59-68
inline constexpr uint8_t kF10 = 68;
inline constexpr uint8_t kHome = 71;
inline constexpr uint8_t kUp = 72;
inline constexpr uint8_t kPageUp = 73;
inline constexpr uint8_t kLeft = 75;
inline constexpr uint8_t kRight = 77;
inline constexpr uint8_t kEnd = 79;
inline constexpr uint8_t kDown = 80;
inline constexpr uint8_t kPageDown = 81;
inline constexpr uint8_t kInsert = 82;
inline constexpr uint8_t kDelete = 83;
inline constexpr uint8_t kF11 = 133;
inline constexpr uint8_t kF12 = 134;
}  // namespace scan_code

}  // namespace vtr

#include "door/output.h"

#include <algorithm>
#include <string>

#include "door/screen_access.h"
#include "door/timekeeping.h"

namespace vtr {

namespace {

constexpr int kLastTextRow = 23;
constexpr int kStatusLineRow = 24;
constexpr Colour kClearScreenColour{pc_colour::kWhite, pc_colour::kBlack, 0};
// The longest colour sequence AppendColourSequence writes: ESC "[0;1;37;47m".
constexpr size_t kColourSequenceLength = 12;

// The text as one write of the output channel sees it: joined with its line end, at most 255 bytes.
std::string CutText(std::string_view text, std::string_view line_end) {
  std::string joined(text);
  joined.append(line_end);
  if (joined.size() > kMaxTextLength) joined.resize(kMaxTextLength);
  return joined;
}

// Output checks the time as it goes, reading the clock once between two waits of the console:
// writing alone takes no time worth another look (the waits and the key waits' ticks check it
// every second).
void CheckTimeForOutput(Door& door) {
  if (door.time.output_checked_at_wait == door.console.waits()) return;
  door.time.output_checked_at_wait = door.console.waits();
  DoorCheckTime(door);
}

void WriteInColour(Door& door, Colour colour, std::string_view text, std::string_view line_end) {
  CheckTimeForOutput(door);
  if (!(colour == door.output.CurrentColour)) {
    door.output.CurrentColour = colour;
    DoorSetColor(door, colour);
  }
  if (text.size() + line_end.size() <= kMaxTextLength && line_end.empty()) {
    door.console.Write(text);
  } else {
    door.console.Write(CutText(text, line_end));
  }
  CheckTimeForOutput(door);
}

// Title bar and status bar texts, on the local screen only: drawn in their own colour without
// touching CurrentColour, and the screen is put back into CurrentColour so that later cached
// writes still draw right.
void WriteLocal(Door& door, Colour colour, std::string_view text, std::string_view line_end) {
  const bool ansi = door.output.AnsiMode == TerminalMode::kAnsi;
  // One write of the console: the local screen takes the three parts in one go. The text and its
  // line end are cut as CutText cuts them, without a string of their own.
  std::string bytes;
  bytes.reserve(2 * kColourSequenceLength + kMaxTextLength);
  if (ansi) AppendColourSequence(colour, bytes);
  const size_t text_taken = std::min(text.size(), kMaxTextLength);
  bytes.append(text.data(), text_taken);
  bytes.append(line_end.data(), std::min(line_end.size(), kMaxTextLength - text_taken));
  if (ansi) AppendColourSequence(door.output.CurrentColour, bytes);
  door.console.WriteLocal(bytes);
}

// A cursor move reaches the output inside the screen only, and never on a plain terminal.
bool SendsCursorMove(const Door& door, int row, int column) {
  return row >= 1 && row <= ShadowScreen::kRows && column >= 1 &&
         column <= ShadowScreen::kColumns && door.output.AnsiMode != TerminalMode::kPlain;
}

}  // namespace

void OutputBatch::Start() {
  if (started_) return;
  started_ = true;
  CheckTimeForOutput(door_);
}

void OutputBatch::GotoXY(int row, int column) {
  if (!SendsCursorMove(door_, row, column)) return;
  Start();  // a write in the current colour
  AppendCursorSequence({column, row}, bytes_);
}

void OutputBatch::Write(Colour colour, std::initializer_list<std::string_view> parts) {
  Start();
  if (!(colour == door_.output.CurrentColour)) {
    door_.output.CurrentColour = colour;
    if (door_.output.AnsiMode == TerminalMode::kAnsi) AppendColourSequence(colour, bytes_);
  }
  // The parts appended up to the cut, with no room filled in first.
  size_t room = kMaxTextLength;
  for (std::string_view part : parts) {
    const size_t taken = std::min(room, part.size());
    bytes_.append(part.data(), taken);
    room -= taken;
  }
}

void OutputBatch::Send() {
  if (!started_) return;
  door_.console.Write(bytes_);
  bytes_.clear();
  started_ = false;
  CheckTimeForOutput(door_);
}

void DoorSetColor(Door& door, Colour colour) {
  if (door.output.AnsiMode == TerminalMode::kAnsi) door.console.Write(ColourSequence(colour));
}

void DoorWrite(Door& door, Colour colour, std::string_view text) {
  WriteInColour(door, colour, text, "");
}

void DoorWriteLn(Door& door, Colour colour, std::string_view text) {
  WriteInColour(door, colour, text, "\r\n");
  KeepCursorOffStatusLine(door);
}

void DoorWriteLocal(Door& door, Colour colour, std::string_view text) {
  WriteLocal(door, colour, text, "");
}

void LocalWriteLn(Door& door, Colour colour, std::string_view text) {
  WriteLocal(door, colour, text, "\r\n");
  KeepCursorOffStatusLine(door);
}

void DoorGotoXY(Door& door, int row, int column) {
  if (!SendsCursorMove(door, row, column)) return;
  DoorWrite(door, door.output.CurrentColour, CursorSequence({column, row}));
}

void MoveCursor(Door& door, Position at) { DoorGotoXY(door, at.row, at.column); }

void DoorClearScreen(Door& door) {
  door.output.local_colour = kConsoleTextColour;
  if (!door.status.StatusLineOn) {
    DoorWrite(door, kClearScreenColour, "\x1b[2J");
    return;
  }
  // Rows 24-25 of the local screen hold the status line and stay as they are. A remote caller's
  // screen has no status line: it gets what it would get with the status line hidden (the colour
  // and the clear of the screen), and the door's colour is that colour from here on, so that what
  // follows reaches the caller as it would then too.
  if (door.console.remote()) {
    DoorWrite(door, kClearScreenColour, "");
    door.console.WriteToCaller("\x1b[2J");
  }
  for (int row = 1; row <= kLastTextRow; ++row) {
    door.console.SetCursor({1, row});
    ClearLocalLineEnd(door);
  }
  door.console.SetCursor({1, 1});
}

void DoorNewLine(Door& door) {
  door.console.Write("\r\n");
  KeepCursorOffStatusLine(door);
}

void DoorBackspace(Door& door, char character) {
  std::string erase = "\b";
  erase += character;
  erase += '\b';
  DoorWrite(door, door.output.CurrentColour, erase);
}

void DoorEcho(Door& door, Colour colour, std::string_view typed) {
  if (!door.console.caller_echoes()) return DoorWrite(door, colour, typed);
  DoorWrite(door, colour, "");
  door.console.WriteEcho(typed);
}

void DoorEchoErase(Door& door) {
  if (!door.console.caller_echoes()) return DoorBackspace(door, ' ');
  DoorCheckTime(door);
  door.console.WriteEcho("\b \b");
}

void ClearLocalLineEnd(Door& door) {
  door.console.ClearToEndOfLine(AttributeOf(door.output.local_colour));
}

void KeepCursorOffStatusLine(Door& door) {
  if (door.status.StatusLineOn) MoveCursorAboveStatusLine(door);
}

void MoveCursorAboveStatusLine(Door& door) {
  int column = door.console.cursor_column();
  if (door.console.cursor_row() < kStatusLineRow) return;
  ScreenMoveBlock(door, Rect{1, 2, ShadowScreen::kColumns, kLastTextRow}, {1, 1});
  ScreenWriteChars(door, {1, kLastTextRow}, std::string(ShadowScreen::kColumns, ' '));
  // The local screen's cursor alone: a caller's screen has no status line to keep clear.
  door.console.MoveLocalCursor({column, kLastTextRow});
}

}  // namespace vtr

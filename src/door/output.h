#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "door/door.h"
#include "platform/screen/ansi.h"
#include "platform/screen/position.h"

namespace vtr {

inline constexpr size_t kMaxTextLength = 255;

void DoorSetColor(Door& door, Colour colour);
void DoorWrite(Door& door, Colour colour, std::string_view text);
void DoorWriteLn(Door& door, Colour colour, std::string_view text);
void DoorWriteLocal(Door& door, Colour colour, std::string_view text);
void LocalWriteLn(Door& door, Colour colour, std::string_view text);
// The cursor to a place, row first: the door layer's primitive, the one operation that takes a row
// before a column, kept in that order as the door has always had it. A place off the screen
// writes nothing.
void DoorGotoXY(Door& door, int row, int column);
// The cursor to a place: how everything above the door layer moves it (the one caller of
// DoorGotoXY).
void MoveCursor(Door& door, Position at);
void DoorClearScreen(Door& door);
void DoorNewLine(Door& door);
void DoorBackspace(Door& door, char character);
// The echo of keys the caller typed, in a colour: as DoorWrite, unless the caller's terminal echoes
// the keys itself (a telnet client that said DONT ECHO); then only the colour goes out, and the
// keys are drawn on the screens the door keeps as the caller's terminal draws them.
void DoorEcho(Door& door, Colour colour, std::string_view typed);
// The erasing of the last key typed: DoorBackspace of a blank, or the caller's terminal's own.
void DoorEchoErase(Door& door);
// Door output gathered into one write of the console: the bytes, and their order, of the
// DoorGotoXY and DoorWrite calls it stands for, each text cut as DoorWrite cuts it and a colour
// sent only where it changes. The time is checked as DoorWrite checks it, before the first piece
// and after the write. A lone piece goes out only with Send.
class OutputBatch {
 public:
  explicit OutputBatch(Door& door) : door_(door) {}
  OutputBatch(const OutputBatch&) = delete;
  OutputBatch& operator=(const OutputBatch&) = delete;

  void GotoXY(int row, int column);
  // The parts joined are the text of one DoorWrite.
  void Write(Colour colour, std::initializer_list<std::string_view> parts);
  // The gathered bytes to the console; the batch is empty again afterwards.
  void Send();

 private:
  void Start();

  Door& door_;
  std::string bytes_;
  bool started_ = false;
};

// The console's own operation outside the byte stream: the rest of the cursor's row blanked in the
// console's text colour (`OutputState::local_colour`).
void ClearLocalLineEnd(Door& door);
// While the status line is shown, moves the output above it (rows 2-23 up by one row).
void KeepCursorOffStatusLine(Door& door);
// The scroll behind it, whether or not the status line is shown: a cursor on row 24 or below moves
// to row 23 at its column, with rows 2-23 moved up by one row and row 23 blanked.
void MoveCursorAboveStatusLine(Door& door);

}  // namespace vtr

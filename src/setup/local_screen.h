#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/screen/ansi.h"
#include "platform/screen/shadow_screen.h"

namespace vtr {

// The SysOp's local 80 x 25 colour text screen: the cells, the cursor and the text colour that
// writes use, as the PC's text-mode console keeps them. Nothing here talks to a terminal; the
// console shows these cells (terminal_console.h).
class LocalScreen final {
 public:
  static constexpr int kColumns = ShadowScreen::kColumns;
  static constexpr int kRows = ShadowScreen::kRows;

  LocalScreen();

  void SetTextColour(uint8_t foreground);  // 0-15
  void SetBackground(uint8_t background);  // 0-7
  uint8_t attribute() const { return attribute_; }

  // Blanks every cell in the current colours and homes the cursor.
  void Clear();
  // Columns and rows count from 1; a position off the screen is brought onto it.
  void GoTo(Position at);
  // Writes text in the current colours from the cursor on, running on into the next row; a
  // backspace (8) moves the cursor one column left within its row. Nothing is written past the
  // bottom-right cell, and the screen never scrolls.
  void Write(std::string_view text);

  int cursor_column() const { return PlaceOfCell(cursor_).column; }
  int cursor_row() const { return PlaceOfCell(cursor_).row; }
  Position cursor() const { return PlaceOfCell(cursor_); }

  // All cells, row by row from the top-left: what direct screen writes paint.
  std::span<Cell> cells() { return cells_; }
  std::span<const Cell> cells() const { return cells_; }
  Cell At(Position at) const;
  // `length` characters of a row from a place on it, code page 437 bytes.
  std::string TextAt(Position at, int length) const;

 private:
  static constexpr int kCells = kColumns * kRows;

  std::array<Cell, kCells> cells_;
  int cursor_ = 0;         // index of the cursor's cell
  bool past_end_ = false;  // the bottom-right cell is written: the cursor stays on it
  uint8_t attribute_;
};

}  // namespace vtr

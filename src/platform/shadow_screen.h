#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vtr {

struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = 7;  // blink << 7 | background << 4 | foreground
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The 80 x 25 text screen that the caller's terminal shows: every byte the door writes is
// interpreted here as the ANSI driver (ANSI.SYS) does, and direct cell writes land here too.
class ShadowScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  ShadowScreen();

  // Interprets bytes as the ANSI driver: SGR colours, cursor position (H and f), cursor moves
  // (A B C D), save and restore (s u), erase screen (2J, which also homes the cursor), erase to
  // end of line (K); CR, LF, BS, BEL and TAB; every other byte is a glyph. A glyph written in
  // column 80 moves the cursor to the next row at once; a line feed or glyph past row 25 scrolls.
  void Feed(std::string_view bytes);

  // Columns and rows count from 1; positions off the screen read as a blank and write nothing.
  Cell At(int column, int row) const;
  void Put(int column, int row, Cell cell);

  int cursor_column() const { return cursor_column_; }
  int cursor_row() const { return cursor_row_; }
  void SetCursor(int column, int row);
  // The attribute the driver draws new glyphs in.
  uint8_t attribute() const { return attribute_; }

  // The 80 characters of a row, code page 437 bytes.
  std::string RowText(int row) const;
  // Characters of a row from a column, `length` of them.
  std::string TextAt(int column, int row, int length) const;
  // All 25 rows joined with '\n', trailing blanks of each row removed (for test failure output).
  std::string Dump() const;

 private:
  // ... the helper who implements this adds the parser state here.
  std::array<Cell, kColumns * kRows> cells_;
  int cursor_column_ = 1;
  int cursor_row_ = 1;
  uint8_t attribute_ = 7;
};

}  // namespace vtr

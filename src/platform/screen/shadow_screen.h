#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen/ansi.h"
#include "platform/screen/position.h"

namespace vtr {

// A terminal's colour before any colour is chosen, and after a reset: light grey on black.
inline constexpr Colour kTerminalColour{pc_colour::kLightGrey, pc_colour::kBlack, 0};

struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = AttributeOf(kTerminalColour);  // blink << 7 | background << 4 | foreground
  friend bool operator==(const Cell&, const Cell&) = default;
};

// How a terminal moves on after a glyph in column 80. The ANSI driver (ANSI.SYS, and the BBS
// callers' terminals built on it) moves to the next row at once, and so scrolls as soon as the
// last cell is written; a modern terminal (xterm) waits with the move until the next glyph comes.
enum class WrapStyle { kAnsiDriver, kModernTerminal };

// The 80 x 25 text screen that the caller's terminal shows: every byte the door writes is
// interpreted here as the ANSI driver (ANSI.SYS) does, and direct cell writes land here too.
class ShadowScreen final {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  explicit ShadowScreen(WrapStyle wrap = WrapStyle::kAnsiDriver);

  // Interprets bytes as the ANSI driver: SGR colours, cursor position (H and f), cursor moves
  // (A B C D), save and restore (s u), erase screen (2J, which also homes the cursor), erase to
  // end of line (K), insert blanks (@, as the BBS terminals built on the driver know it); CR, LF,
  // BS, BEL and TAB; every other byte is a glyph. A line feed on row 25 scrolls the screen up; so
  // does a glyph in its last cell, at once or with the next glyph (see WrapStyle).
  void Feed(std::string_view bytes);
  // The same for a batch of bytes, in the same state at the end; the cells and the cursor as
  // they stood before the batch's last clear of the whole screen are not worked out, only the
  // colour the clear leaves (with a saved cursor position before it, the batch is fed whole).
  // The count of scrolls leaves out those before that clear.
  void FeedBatch(std::string_view bytes);

  // Columns and rows count from 1; positions off the screen read as a blank and write nothing.
  Cell At(Position at) const;
  void Put(Position at, Cell cell);

  // How often the screen has scrolled up so far.
  int scrolls() const { return scrolls_; }
  int cursor_column() const { return cursor_column_; }
  int cursor_row() const { return cursor_row_; }
  Position cursor() const { return {cursor_column_, cursor_row_}; }
  void SetCursor(Position at);
  // The attribute the driver draws new glyphs in.
  uint8_t attribute() const { return attribute_; }
  // Whether the two drivers, outside any sequence, stand in the same rendition: the same bytes then
  // leave both drawing in the same attribute, wherever their cursors and whatever their cells.
  bool SameRendition(const ShadowScreen& other) const;

  // The 80 characters of a row, code page 437 bytes.
  std::string RowText(int row) const;
  // Characters of a row from a place on it, `length` of them.
  std::string TextAt(Position at, int length) const;
  // All 25 rows joined with '\n', trailing blanks of each row removed (for test failure output).
  std::string Dump() const;

 private:
  enum class ParseState { kText, kEscape, kSequence };
  static constexpr int kMaxParameters = 16;
  static constexpr int kMissing = -1;  // a parameter left empty

  void FeedByte(uint8_t byte);
  // A whole sequence of digits and separators from the ESC at `at` on, outside any sequence,
  // carried out at once: the count of its bytes, or 0 (nothing changed) for anything else, which
  // is left to FeedByte (a sequence cut off by the end of the bytes, a private one, one broken
  // off by a control code).
  size_t FeedWholeSequence(std::string_view bytes, size_t at);
  // Follows the escape sequences of the bytes and takes in their colours alone; false (the
  // state then partly changed) when one of them saves the cursor position.
  bool SkimColours(std::string_view bytes);
  void PutGlyph(uint8_t byte);
  void LineFeed();
  void ScrollUp();
  void StartSequence();
  void CollectSequenceByte(uint8_t byte);
  void ExecuteSequence(uint8_t final_byte);
  void SelectGraphicRendition();
  void EraseInDisplay(int mode);
  void EraseInLine(int mode);
  void InsertBlanks(int count);
  // Blanks the cells from index `first` up to, not including, `last` in the current attribute.
  void Blank(int first, int last);
  int Parameter(int index, int if_missing) const;
  void UpdateAttribute();

  std::array<Cell, kColumns * kRows> cells_;
  int cursor_column_ = 1;
  int cursor_row_ = 1;
  uint8_t attribute_ = AttributeOf(kTerminalColour);

  WrapStyle wrap_;
  // Modern terminal: a glyph was written in column 80 and the move to the next row waits.
  bool wrap_pending_ = false;
  int scrolls_ = 0;
  int saved_column_ = 1;
  int saved_row_ = 1;

  // The driver's rendition, from which `attribute_` is made.
  uint8_t foreground_ = kTerminalColour.foreground;  // 0-7
  uint8_t background_ = kTerminalColour.background;  // 0-7
  bool bright_ = false;
  bool blink_ = false;
  bool reverse_ = false;
  bool concealed_ = false;

  ParseState state_ = ParseState::kText;
  std::array<int, kMaxParameters> parameters_{};
  int parameter_count_ = 0;
  int current_parameter_ = kMissing;
  bool parameters_seen_ = false;   // a digit or separator seen: the sequence has parameters
  bool private_sequence_ = false;  // a sequence with private or intermediate bytes: no effect
  // Skimming: only colours are taken in; a saved cursor position is noted.
  bool skimming_ = false;
  bool skimmed_a_save_ = false;
};

// Cells by linear index: row by row, from 0 at (1, 1) to 1999 at (80, 25). The index of the cell
// at a place on the screen, and the place of the cell at an index.
constexpr int CellIndex(Position at) {
  return (at.row - 1) * ShadowScreen::kColumns + (at.column - 1);
}
constexpr Position PlaceOfCell(int index) {
  return {index % ShadowScreen::kColumns + 1, index / ShadowScreen::kColumns + 1};
}

}  // namespace vtr

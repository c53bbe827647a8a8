/*
 * Composes board lines in memory and writes them out as coloured text. Put fills cells and moves
 * the line's end, Text turns the cells into one string with as few colour codes as it can, and
 * WriteBoard sends one such string per line.
 */
#include "screen/board_line.h"

#include <string>

#include "door/output.h"

namespace vtr {

BoardLine& BoardLine::Put(int column, std::string_view text, Colour colour) {
  for (char c : text) {
    // Cells off the line are dropped one by one, so text that starts left of column 1 still shows
    // its remainder.
    if (column >= 1 && column <= int(cells_.size())) {
      cells_[column - 1] = {c, colour};
      if (column > last_) last_ = column;
    }
    ++column;
  }
  return *this;
}

BoardLine& BoardLine::PutAt(std::initializer_list<int> columns, char glyph, Colour colour) {
  for (int column : columns) Put(column, std::string_view(&glyph, 1), colour);
  return *this;
}

std::string BoardLine::Text(int first, Colour written_in) const {
  std::string text;
  bool started = false;
  Colour current{};
  for (int column = first; column <= last_; ++column) {
    const Glyph& glyph = cells_[column - 1];
    // A skipped change leaves `current` as it was, so the next visible glyph is compared with the
    // colour really sent.
    bool shows_change = glyph.character == ' ' ? glyph.colour.background != current.background
                                               : !(glyph.colour == current);
    if (!started || shows_change) {
      current = glyph.colour;
      text += ColourSequence(current);
      started = true;
    }
    text += glyph.character;
  }
  if (started && !(current == written_in)) text += ColourSequence(written_in);
  return text;
}

void PutFrameLine(BoardLine& line, int left, int right, char left_end, char right_end,
                  Colour line_colour, Colour end_colour) {
  line.Put(left, std::string_view(&left_end, 1), end_colour);
  // Needs right greater than left: columns 1 and 10 give 8 line glyphs, while equal columns would
  // make the count negative.
  line.Put(left + 1, std::string(size_t(right - left - 1), kSingleLine.horizontal), line_colour);
  line.Put(right, std::string_view(&right_end, 1), end_colour);
}

void WriteBoard(Door& door, Position at, std::span<const BoardLine> lines, Colour written_in) {
  MoveCursor(door, at);
  int first_column = at.column;
  for (const BoardLine& line : lines) {
    DoorWriteLn(door, written_in, line.Text(first_column, written_in));
    first_column = 1;
  }
}

}  // namespace vtr

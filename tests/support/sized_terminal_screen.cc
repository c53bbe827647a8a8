/*
 * Emulates a character terminal in memory, so that a test can compare what a byte stream leaves on
 * a screen of a given size. Bytes pass one at a time through a three-state parser: text becomes
 * glyphs or cursor moves, and a finished escape sequence changes the cursor, the cells or the
 * current attribute. Cells lie row by row in one vector, so the column count must always match its
 * layout. Glyphs and blanks alike take the current attribute, which makes erased and scrolled-in
 * cells keep the last colour set.
 */
#include "support/sized_terminal_screen.h"

#include <algorithm>
#include <vector>

namespace vtr::testing {

namespace {

// ANSI colour numbers to the PC's: red is 1 in one and 4 in the other, and so on.
constexpr uint8_t kPcColourOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// An empty field gives -1, so the result has at least one entry: "" gives {-1}, "1;31" gives {1,
// 31} and "5;" gives {5, -1}. A "?" is skipped.
std::vector<int> Numbers(const std::string& parameters) {
  std::vector<int> numbers;
  int value = -1;
  for (char c : parameters) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
    } else if (c == ';') {
      numbers.push_back(value);
      value = -1;
    }
  }
  numbers.push_back(value);
  return numbers;
}

// A missing, empty or zero parameter takes the default.
int NumberOr(const std::vector<int>& numbers, size_t index, int otherwise) {
  return index < numbers.size() && numbers[index] > 0 ? numbers[index] : otherwise;
}

}  // namespace

SizedTerminalScreen::SizedTerminalScreen(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(size_t(columns * rows), Cell{}) {}

void SizedTerminalScreen::Resize(int columns, int rows) {
  std::vector<Cell> cells(size_t(columns * rows), Cell{});
  for (int row = 1; row <= std::min(rows, rows_); ++row) {
    for (int column = 1; column <= std::min(columns, columns_); ++column) {
      // CellAt still indexes by the old width here, so columns_ may change only after the copy.
      cells[size_t((row - 1) * columns + (column - 1))] = CellAt(column, row);
    }
  }
  cells_ = std::move(cells);
  columns_ = columns;
  rows_ = rows;
  column_ = std::min(column_, columns_);
  row_ = std::min(row_, rows_);
  pending_wrap_ = false;
}

Cell SizedTerminalScreen::At(Position at) const {
  if (at.column < 1 || at.column > columns_ || at.row < 1 || at.row > rows_) return Cell{};
  return cells_[size_t((at.row - 1) * columns_ + (at.column - 1))];
}

void SizedTerminalScreen::Feed(std::string_view bytes) {
  for (char c : bytes) {
    // The state and the parameters outlive the call, so a sequence may be split between two calls.
    switch (state_) {
      case State::kText:
        if (c == '\x1b') {
          state_ = State::kEscape;
        } else if (c == '\r') {
          column_ = 1;
          pending_wrap_ = false;
        } else if (c == '\n') {
          LineFeed();
        } else if (c == '\b') {
          if (column_ > 1) --column_;
          pending_wrap_ = false;
        } else if (static_cast<unsigned char>(c) >= 32 || c == '\x07') {
          if (c != '\x07') Glyph(c);
        }
        break;
      case State::kEscape:
        // After an escape, a byte other than "[" is swallowed and text resumes.
        state_ = c == '[' ? State::kSequence : State::kText;
        parameters_.clear();
        break;
      case State::kSequence:
        if ((c >= '0' && c <= '9') || c == ';' || c == '?') {
          parameters_.push_back(c);
        } else {
          Sequence(c, parameters_);
          state_ = State::kText;
        }
        break;
    }
  }
}

void SizedTerminalScreen::Glyph(char c) {
  if (pending_wrap_) {
    pending_wrap_ = false;
    column_ = 1;
    LineFeed();
  }
  CellAt(column_, row_) = Cell{static_cast<uint8_t>(c), attribute_};
  if (column_ == columns_) {
    pending_wrap_ = true;
  } else {
    ++column_;
  }
}

void SizedTerminalScreen::LineFeed() {
  pending_wrap_ = false;
  if (row_ < rows_) {
    ++row_;
    return;
  }
  // Dropping the top row and adding one at the end keeps the cell count; the cursor stays put.
  cells_.erase(cells_.begin(), cells_.begin() + columns_);
  cells_.insert(cells_.end(), size_t(columns_), Blank());
}

void SizedTerminalScreen::Sequence(char final_byte, const std::string& parameters) {
  const std::vector<int> numbers = Numbers(parameters);
  // A colour leaves a glyph in the last column waiting to wrap; anything else ends the wait.
  if (final_byte != 'm') pending_wrap_ = false;
  switch (final_byte) {
    case 'H':
    case 'f':
      // The row comes first: "5;200H" on 80 columns goes to row 5, column 80.
      row_ = std::clamp(NumberOr(numbers, 0, 1), 1, rows_);
      column_ = std::clamp(NumberOr(numbers, 1, 1), 1, columns_);
      break;
    case 'A':
      row_ = std::max(1, row_ - NumberOr(numbers, 0, 1));
      break;
    case 'B':
      row_ = std::min(rows_, row_ + NumberOr(numbers, 0, 1));
      break;
    case 'C':
      column_ = std::min(columns_, column_ + NumberOr(numbers, 0, 1));
      break;
    case 'D':
      column_ = std::max(1, column_ - NumberOr(numbers, 0, 1));
      break;
    case 'J':
      if (numbers[0] == 2) std::fill(cells_.begin(), cells_.end(), Blank());
      break;
    case 'K':
      for (int column = column_; column <= columns_; ++column) CellAt(column, row_) = Blank();
      break;
    case '@': {
      const int count = std::min(NumberOr(numbers, 0, 1), columns_ - column_ + 1);
      // Copies from the right, so that no cell is overwritten before it has moved.
      for (int column = columns_; column >= column_ + count; --column) {
        CellAt(column, row_) = CellAt(column - count, row_);
      }
      for (int column = column_; column < column_ + count; ++column) CellAt(column, row_) = Blank();
      break;
    }
    case 'm':
      Colour(parameters);
      break;
    default:
      break;
  }
}

// Numbers apply in order, each to the attribute left by the one before: from 0x07, "1;31;44" gives
// 0x0F, 0x0C, then 0x1C. An empty list resets, as 0 does.
void SizedTerminalScreen::Colour(const std::string& parameters) {
  for (int number : Numbers(parameters)) {
    if (number <= 0) {
      attribute_ = Cell{}.attribute;
    } else if (number == 1) {
      attribute_ |= 0x08;
    } else if (number == 5) {
      attribute_ |= 0x80;
    } else if (number >= 30 && number <= 37) {
      // The mask keeps blink, background and the bright bit, so a colour after 1 stays bright.
      attribute_ = uint8_t((attribute_ & 0xF8) | kPcColourOfAnsi[number - 30]);
    } else if (number >= 40 && number <= 47) {
      attribute_ = uint8_t((attribute_ & 0x8F) | (kPcColourOfAnsi[number - 40] << 4));
    }
  }
}

}  // namespace vtr::testing

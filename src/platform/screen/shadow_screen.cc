#include "platform/screen/shadow_screen.h"

#include <string.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

#include "platform/screen/ansi.h"
#include "platform/terminal/keys.h"

namespace vtr {

namespace {

using key::kBackspace;
using key::kBell;
using key::kEscape;
using key::kLineFeed;
using key::kTab;
constexpr char kCarriageReturn = key::kEnter;
constexpr int kLargestParameter = 9999;

bool OnScreen(int column, int row) {
  return column >= 1 && column <= ShadowScreen::kColumns && row >= 1 && row <= ShadowScreen::kRows;
}

// Bytes the driver draws as they are, moving the cursor one column on.
bool IsPlainGlyph(uint8_t byte) {
  return byte != kBell && byte != kBackspace && byte != kTab && byte != kLineFeed &&
         byte != kCarriageReturn && byte != kEscape;
}

}  // namespace

ShadowScreen::ShadowScreen(WrapStyle wrap) : wrap_(wrap) { cells_.fill(Cell{}); }

void ShadowScreen::Feed(std::string_view bytes) {
  for (size_t at = 0; at < bytes.size();) {
    // A run of glyphs short of column 80 (where the wrap rules take over) goes in at once.
    if (state_ == ParseState::kText && !wrap_pending_) {
      const size_t room = std::min(size_t(kColumns - cursor_column_), bytes.size() - at);
      size_t run = 0;
      while (run < room && IsPlainGlyph(static_cast<uint8_t>(bytes[at + run]))) ++run;
      if (run > 0) {
        Cell* cell = &cells_[CellIndex(cursor())];
        for (size_t i = 0; i < run; ++i)
          cell[i] = Cell{static_cast<uint8_t>(bytes[at + i]), attribute_};
        cursor_column_ += int(run);
        at += run;
        continue;
      }
    }
    if (const size_t taken = FeedWholeSequence(bytes, at); taken > 0) {
      at += taken;
      continue;
    }
    FeedByte(static_cast<uint8_t>(bytes[at++]));
  }
}

namespace {

// Whether the bytes from `at` on begin with a whole sequence of digits and separators ending in
// `final_byte`; `first_zero` asks besides that its first parameter be 0 or left empty.
bool IsWholeSequence(std::string_view bytes, size_t at, char final_byte, bool first_zero) {
  if (at + 2 >= bytes.size() || bytes[at] != kEscape || bytes[at + 1] != '[') return false;
  bool first = true;
  for (size_t i = at + 2; i < bytes.size(); ++i) {
    const char byte = bytes[i];
    if (byte == final_byte) return true;
    if (byte == ';') {
      first = false;
    } else if (byte < '0' || byte > '9' || (first_zero && first && byte != '0')) {
      return false;
    }
  }
  return false;
}

// Where the last colour sequence that resets the whole rendition (a first parameter of 0, or
// none) begins: an ESC starts a sequence whatever the state before it, so that the rendition
// after it does not depend on any byte before it.
std::optional<size_t> LastResetOfColours(std::string_view bytes) {
  for (size_t end = bytes.size(); end > 0;) {
    const void* found = ::memrchr(bytes.data(), kEscape, end);
    if (found == nullptr) return std::nullopt;
    const size_t at = size_t(static_cast<const char*>(found) - bytes.data());
    if (IsWholeSequence(bytes, at, 'm', true)) return at;
    end = at;
  }
  return std::nullopt;
}

// Whether the bytes, read from outside any sequence, save the cursor position.
bool SavesTheCursor(std::string_view bytes) {
  for (size_t at = bytes.find('s'); at != std::string_view::npos; at = bytes.find('s', at + 1)) {
    size_t start = at;
    while (start > 0 && (std::isdigit(static_cast<unsigned char>(bytes[start - 1])) ||
                         bytes[start - 1] == ';')) {
      --start;
    }
    if (start >= 2 && IsWholeSequence(bytes, start - 2, 's', false)) return true;
  }
  return false;
}

}  // namespace

void ShadowScreen::FeedBatch(std::string_view bytes) {
  constexpr std::string_view kClearScreen = "\x1b[2J";
  const size_t clear = bytes.rfind(kClearScreen);
  if (clear == std::string_view::npos || clear == 0 || wrap_pending_) {
    Feed(bytes);
    return;
  }
  // An ESC starts a sequence whatever the state before it: the clear acts the same however the
  // bytes before it leave the parser, and leaves nothing of the cells and the cursor before it.
  const std::string_view skimmed = bytes.substr(0, clear);
  if (state_ == ParseState::kText && !SavesTheCursor(skimmed)) {
    // Nothing before the clear saves the cursor position: only the colours count, and of those
    // only what follows their last reset.
    SkimColours(skimmed.substr(LastResetOfColours(skimmed).value_or(0)));
  } else {
    const ShadowScreen before = *this;
    if (!SkimColours(skimmed)) {
      *this = before;
      Feed(bytes);
      return;
    }
  }
  Feed(bytes.substr(clear));
}

bool ShadowScreen::SkimColours(std::string_view bytes) {
  skimming_ = true;
  skimmed_a_save_ = false;
  for (size_t at = 0; at < bytes.size() && !skimmed_a_save_;) {
    if (state_ == ParseState::kText) {
      // Glyphs and control codes change only cells and the cursor: on to the next ESC.
      at = bytes.find(static_cast<char>(kEscape), at);
      if (at == std::string_view::npos) break;
      if (const size_t taken = FeedWholeSequence(bytes, at); taken > 0) {
        at += taken;
        continue;
      }
    }
    const auto byte = static_cast<uint8_t>(bytes[at++]);
    if (state_ == ParseState::kEscape) {
      if (byte == '[') {
        StartSequence();
        continue;
      }
      state_ = ParseState::kText;
    } else if (state_ == ParseState::kSequence) {
      if (byte >= 0x20 && byte <= 0x7E) {
        CollectSequenceByte(byte);
        continue;
      }
      state_ = ParseState::kText;
    }
    if (byte == kEscape) state_ = ParseState::kEscape;
  }
  skimming_ = false;
  return !skimmed_a_save_;
}

size_t ShadowScreen::FeedWholeSequence(std::string_view bytes, size_t at) {
  if (state_ != ParseState::kText || bytes[at] != kEscape || at + 2 >= bytes.size() ||
      bytes[at + 1] != '[') {
    return 0;
  }
  // The parameters are only read while a sequence is carried out: those of one given up here are
  // set again by the byte-wise path from its start.
  int count = 0;
  int current = kMissing;
  bool seen = false;
  for (size_t i = at + 2; i < bytes.size(); ++i) {
    const auto byte = static_cast<uint8_t>(bytes[i]);
    if (byte >= '0' && byte <= '9') {
      current =
          std::min(kLargestParameter, (current == kMissing ? 0 : current) * 10 + (byte - '0'));
      seen = true;
    } else if (byte == ';') {
      if (count < kMaxParameters) parameters_[count++] = current;
      current = kMissing;
      seen = true;
    } else if (byte >= 0x40 && byte <= 0x7E) {
      if (seen && count < kMaxParameters) parameters_[count++] = current;
      parameter_count_ = count;
      ExecuteSequence(byte);
      return i - at + 1;
    } else {
      return 0;
    }
  }
  return 0;
}

void ShadowScreen::FeedByte(uint8_t byte) {
  if (state_ == ParseState::kEscape) {
    if (byte == '[') {
      StartSequence();
      return;
    }
    state_ = ParseState::kText;  // a lone ESC is dropped; the byte is taken as it is
  } else if (state_ == ParseState::kSequence) {
    if (byte >= 0x20 && byte <= 0x7E) {
      CollectSequenceByte(byte);
      return;
    }
    state_ = ParseState::kText;  // a control code breaks the sequence off
  }
  if (wrap_pending_ && byte != kEscape && byte != kBell) {
    // A waiting move to the next row is made by the next glyph and given up by anything else.
    wrap_pending_ = false;
    if (byte != kBackspace && byte != kTab && byte != kLineFeed && byte != kCarriageReturn) {
      cursor_column_ = 1;
      LineFeed();
    }
  }
  switch (byte) {
    case kBell:
      break;
    case kBackspace:
      cursor_column_ = std::max(1, cursor_column_ - 1);
      break;
    case kTab:
      cursor_column_ = std::min(kColumns, (cursor_column_ - 1) / 8 * 8 + 9);
      break;
    case kLineFeed:
      LineFeed();
      break;
    case kCarriageReturn:
      cursor_column_ = 1;
      break;
    case kEscape:
      state_ = ParseState::kEscape;
      break;
    default:
      PutGlyph(byte);
  }
}

void ShadowScreen::PutGlyph(uint8_t byte) {
  cells_[CellIndex(cursor())] = Cell{byte, attribute_};
  if (cursor_column_ < kColumns) {
    ++cursor_column_;
  } else if (wrap_ == WrapStyle::kModernTerminal) {
    wrap_pending_ = true;
  } else {
    cursor_column_ = 1;
    LineFeed();
  }
}

void ShadowScreen::LineFeed() {
  if (cursor_row_ < kRows) {
    ++cursor_row_;
  } else {
    ScrollUp();
  }
}

void ShadowScreen::ScrollUp() {
  ++scrolls_;
  std::copy(cells_.begin() + kColumns, cells_.end(), cells_.begin());
  Blank(CellIndex({1, kRows}), CellIndex({1, kRows}) + kColumns);
}

void ShadowScreen::StartSequence() {
  state_ = ParseState::kSequence;
  parameter_count_ = 0;
  current_parameter_ = kMissing;
  parameters_seen_ = false;
  private_sequence_ = false;
}

void ShadowScreen::CollectSequenceByte(uint8_t byte) {
  if (byte >= '0' && byte <= '9') {
    int value = current_parameter_ == kMissing ? 0 : current_parameter_;
    current_parameter_ = std::min(kLargestParameter, value * 10 + (byte - '0'));
    parameters_seen_ = true;
  } else if (byte == ';') {
    if (parameter_count_ < kMaxParameters) parameters_[parameter_count_++] = current_parameter_;
    current_parameter_ = kMissing;
    parameters_seen_ = true;
  } else if (byte < 0x40) {
    private_sequence_ = true;  // "?", "<", "=", ">", ":" or an intermediate byte
  } else {
    if (parameters_seen_ && parameter_count_ < kMaxParameters) {
      parameters_[parameter_count_++] = current_parameter_;
    }
    state_ = ParseState::kText;
    if (!private_sequence_) ExecuteSequence(byte);
  }
}

int ShadowScreen::Parameter(int index, int if_missing) const {
  if (index >= parameter_count_ || parameters_[index] == kMissing) return if_missing;
  return parameters_[index];
}

void ShadowScreen::ExecuteSequence(uint8_t final_byte) {
  if (skimming_) {
    if (final_byte == 'm') SelectGraphicRendition();
    if (final_byte == 's') skimmed_a_save_ = true;
    return;
  }
  // A count of 0 moves as far as a count of 1.
  auto count = [this] { return std::max(1, Parameter(0, 1)); };
  switch (final_byte) {
    case 'm':
      SelectGraphicRendition();
      break;
    case 'H':
    case 'f':
      SetCursor({Parameter(1, 1), Parameter(0, 1)});
      break;
    case 'A':
      SetCursor({cursor_column_, cursor_row_ - count()});
      break;
    case 'B':
      SetCursor({cursor_column_, cursor_row_ + count()});
      break;
    case 'C':
      SetCursor({cursor_column_ + count(), cursor_row_});
      break;
    case 'D':
      SetCursor({cursor_column_ - count(), cursor_row_});
      break;
    case 's':
      saved_column_ = cursor_column_;
      saved_row_ = cursor_row_;
      break;
    case 'u':
      SetCursor({saved_column_, saved_row_});
      break;
    case 'J':
      EraseInDisplay(Parameter(0, 0));
      break;
    case 'K':
      EraseInLine(Parameter(0, 0));
      break;
    case '@':
      InsertBlanks(count());
      break;
    default:
      break;  // device status reports and everything else leave the screen alone
  }
}

void ShadowScreen::SelectGraphicRendition() {
  int count = std::max(parameter_count_, 1);
  for (int i = 0; i < count; ++i) {
    int code = Parameter(i, 0);
    if (code >= 30 && code <= 37) {
      foreground_ = ColourMap[code - 30];
    } else if (code >= 40 && code <= 47) {
      background_ = ColourMap[code - 40];
    } else {
      switch (code) {
        case 0:
          foreground_ = kTerminalColour.foreground;
          background_ = kTerminalColour.background;
          bright_ = blink_ = reverse_ = concealed_ = false;
          break;
        case 1:
          bright_ = true;
          break;
        case 5:
          blink_ = true;
          break;
        case 7:
          reverse_ = true;
          break;
        case 8:
          concealed_ = true;
          break;
        case 22:
          bright_ = false;
          break;
        case 25:
          blink_ = false;
          break;
        case 27:
          reverse_ = false;
          break;
        case 28:
          concealed_ = false;
          break;
        case 39:
          foreground_ = kTerminalColour.foreground;
          break;
        case 49:
          background_ = kTerminalColour.background;
          break;
        default:
          break;
      }
    }
  }
  UpdateAttribute();
}

bool ShadowScreen::SameRendition(const ShadowScreen& other) const {
  return state_ == ParseState::kText && other.state_ == ParseState::kText &&
         attribute_ == other.attribute_ && foreground_ == other.foreground_ &&
         background_ == other.background_ && bright_ == other.bright_ && blink_ == other.blink_ &&
         reverse_ == other.reverse_ && concealed_ == other.concealed_;
}

void ShadowScreen::UpdateAttribute() {
  uint8_t foreground = reverse_ ? background_ : foreground_;
  uint8_t background = reverse_ ? foreground_ : background_;
  if (concealed_) foreground = background;
  attribute_ = static_cast<uint8_t>((blink_ ? 0x80 : 0) | background << 4 | foreground |
                                    (bright_ ? 0x08 : 0));
}

void ShadowScreen::EraseInDisplay(int mode) {
  int cursor = CellIndex({cursor_column_, cursor_row_});
  switch (mode) {
    case 0:
      Blank(cursor, kColumns * kRows);
      break;
    case 1:
      Blank(0, cursor + 1);
      break;
    case 2:
      Blank(0, kColumns * kRows);
      SetCursor({1, 1});
      break;
    default:
      break;
  }
}

void ShadowScreen::EraseInLine(int mode) {
  int line = CellIndex({1, cursor_row_});
  int cursor = CellIndex({cursor_column_, cursor_row_});
  switch (mode) {
    case 0:
      Blank(cursor, line + kColumns);
      break;
    case 1:
      Blank(line, cursor + 1);
      break;
    case 2:
      Blank(line, line + kColumns);
      break;
    default:
      break;
  }
}

// The cells from the cursor on move right by `count` (those pushed past column 80 are lost) and
// blanks in the current attribute fill the gap; the cursor stays.
void ShadowScreen::InsertBlanks(int count) {
  const int cursor = CellIndex({cursor_column_, cursor_row_});
  const int line_end = CellIndex({1, cursor_row_}) + kColumns;
  count = std::min(count, line_end - cursor);
  std::copy_backward(cells_.begin() + cursor, cells_.begin() + (line_end - count),
                     cells_.begin() + line_end);
  Blank(cursor, cursor + count);
}

void ShadowScreen::Blank(int first, int last) {
  if (first >= last) return;
  // The first blank copied onto the cells after it in doubling blocks: a whole screen in a dozen
  // block copies rather than cell by cell.
  Cell* cells = cells_.data() + first;
  cells[0] = Cell{' ', attribute_};
  const size_t count = size_t(last - first);
  for (size_t done = 1; done < count; done *= 2) {
    std::memcpy(cells + done, cells, std::min(done, count - done) * sizeof(Cell));
  }
}

Cell ShadowScreen::At(Position at) const {
  if (!OnScreen(at.column, at.row)) return Cell{};
  return cells_[CellIndex(at)];
}

void ShadowScreen::Put(Position at, Cell cell) {
  if (OnScreen(at.column, at.row)) cells_[CellIndex(at)] = cell;
}

void ShadowScreen::SetCursor(Position at) {
  cursor_column_ = std::clamp(at.column, 1, kColumns);
  cursor_row_ = std::clamp(at.row, 1, kRows);
  wrap_pending_ = false;
}

std::string ShadowScreen::RowText(int row) const { return TextAt({1, row}, kColumns); }

std::string ShadowScreen::TextAt(Position at, int length) const {
  std::string text;
  for (int i = 0; i < length; ++i) {
    text.push_back(static_cast<char>(At({at.column + i, at.row}).character));
  }
  return text;
}

std::string ShadowScreen::Dump() const {
  std::string dump;
  for (int row = 1; row <= kRows; ++row) {
    std::string line = RowText(row);
    line.erase(line.find_last_not_of(' ') + 1);
    if (row > 1) dump.push_back('\n');
    dump += line;
  }
  return dump;
}

}  // namespace vtr

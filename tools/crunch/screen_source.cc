/*
 * Turns the text of a screen source into a grid of character and attribute cells, or throws a
 * ScreenSourceError at the first mistake. Each line that is neither blank nor a comment is split
 * into words and handed to one Painter, which keeps the cells, the named colours and a record of
 * the painted cells from line to line. Commands therefore work in source order: a colour must be
 * named before it is used, and a later command paints over an earlier one. Once the lines are
 * through, Finish checks that no cell was left out and hands over the screen.
 */
#include "crunch/screen_source.h"

#include <map>
#include <optional>
#include <sstream>

#include "platform/screen/ansi.h"
#include "platform/terminal/charset.h"

namespace vtr {

namespace {

constexpr int kColumns = ShadowScreen::kColumns;
constexpr int kMostRows = ShadowScreen::kRows;

// Both ends are included and count from 1; a single number has first equal to last.
struct Range {
  int first = 0;
  int last = 0;
};

// The words of a line; a quoted word keeps its blanks and loses its quotes.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
    } else if (line[i] == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos) throw ScreenSourceError("a quote is not closed");
      words.emplace_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      size_t end = line.find_first_of(" \t", i);
      if (end == std::string_view::npos) end = line.size();
      words.emplace_back(line.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

// An empty word and a number too large for int make stoi throw, which leaves value at -1 and so
// ends in the same error as "12x", where stoi stops after two of three characters.
int Number(const std::string& word) {
  size_t used = 0;
  int value = -1;
  try {
    value = std::stoi(word, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != word.size() || value < 0) throw ScreenSourceError("'" + word + "' is no number");
  return value;
}

// "2-4" gives 2 to 4 and "5" gives 5 to 5. "-3" is refused by Number, as the part before the dash
// is empty.
Range RangeOf(const std::string& word, int largest) {
  size_t dash = word.find('-');
  Range range;
  range.first = Number(word.substr(0, dash));
  range.last = dash == std::string::npos ? range.first : Number(word.substr(dash + 1));
  if (range.first < 1 || range.last < range.first || range.last > largest) {
    throw ScreenSourceError("'" + word + "' is not a range within 1-" + std::to_string(largest));
  }
  return range;
}

// Decodes the character at i and moves i past it; i must be inside the text. "½" is the bytes C2
// BD: the lead gives length 2 and C2 & 1F = 2, then (2 << 6) | 3D = BD, which is U+00BD.
char32_t NextCharacter(std::string_view text, size_t& i) {
  auto byte = [&](size_t at) { return static_cast<uint8_t>(text[at]); };
  uint8_t lead = byte(i);
  int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || i + length > text.size()) throw ScreenSourceError("the text is no UTF-8");
  char32_t character = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) character = (character << 6) | (byte(i + k) & 0x3F);
  i += length;
  return character;
}

class Painter final {
 public:
  void Run(const std::vector<std::string>& words) {
    const std::string& command = words[0];
    if (command == "rows") {
      Rows(words);
    } else if (command == "colour") {
      DefineColour(words);
    } else if (source_.rows == 0) {
      throw ScreenSourceError("the first command must be 'rows'");
    } else if (command == "fill") {
      Fill(words);
    } else if (command == "box") {
      Box(words);
    } else if (command == "text") {
      Text(words);
    } else {
      throw ScreenSourceError("unknown command '" + command + "'");
    }
  }

  ScreenSource Finish() {
    for (size_t i = 0; i < painted_.size(); ++i) {
      if (!painted_[i]) {
        const Position at = PlaceOfCell(static_cast<int>(i));
        throw ScreenSourceError("the cell at column " + std::to_string(at.column) + ", row " +
                                std::to_string(at.row) + " is not painted");
      }
    }
    return source_;
  }

 private:
  // The counts include the command word itself, hence the minus one in the message.
  static void Expect(const std::vector<std::string>& words, size_t least, size_t most) {
    if (words.size() < least || words.size() > most) {
      throw ScreenSourceError("'" + words[0] + "' takes " + std::to_string(least - 1) + " to " +
                              std::to_string(most - 1) + " words");
    }
  }

  void Rows(const std::vector<std::string>& words) {
    Expect(words, 2, 2);
    // RangeOf refuses 0, so a row count of 0 can only mean that 'rows' has not run yet.
    if (source_.rows != 0) throw ScreenSourceError("'rows' is given twice");
    source_.rows = RangeOf(words[1], kMostRows).first;
    source_.cells.assign(source_.rows * kColumns, Cell{});
    painted_.assign(source_.cells.size(), false);
  }

  void DefineColour(const std::vector<std::string>& words) {
    Expect(words, 4, 5);
    int foreground = Number(words[2]);
    int background = Number(words[3]);
    // Checked as int, before the casts to uint8_t below could cut a large number down to a valid
    // one.
    if (foreground > pc_colour::kWhite || background > pc_colour::kLightGrey) {
      throw ScreenSourceError("a colour is out of range");
    }
    uint8_t blink = 0;
    if (words.size() == 5) {
      if (words[4] != "blink") throw ScreenSourceError("'" + words[4] + "' is not 'blink'");
      blink = 1;
    }
    // Naming a colour again replaces it for later commands only, since painted cells hold the
    // attribute itself. The vtr:: is needed because Colour alone is the method in this class.
    colours_[words[1]] = AttributeOf(
        vtr::Colour{static_cast<uint8_t>(foreground), static_cast<uint8_t>(background), blink});
  }

  uint8_t Colour(const std::string& name) const {
    auto found = colours_.find(name);
    if (found == colours_.end()) throw ScreenSourceError("no colour is named '" + name + "'");
    return found->second;
  }

  // All painting goes through here, which keeps cells and painted_ in step. Fill and Box have
  // checked their ranges already; the check catches a text that runs past the last column.
  void Put(Position at, uint8_t character, uint8_t attribute) {
    if (at.column < 1 || at.column > kColumns || at.row < 1 || at.row > source_.rows) {
      throw ScreenSourceError("column " + std::to_string(at.column) + ", row " +
                              std::to_string(at.row) + " is off the screen");
    }
    size_t index = CellIndex(at);
    source_.cells[index] = Cell{character, attribute};
    painted_[index] = true;
  }

  void Fill(const std::vector<std::string>& words) {
    Expect(words, 5, 5);
    Range rows = RangeOf(words[1], source_.rows);
    Range columns = RangeOf(words[2], kColumns);
    std::string glyph = Cp437FromUtf8(words[3]);
    if (glyph.size() != 1) throw ScreenSourceError("a fill takes one glyph");
    uint8_t attribute = Colour(words[4]);
    for (int row = rows.first; row <= rows.last; ++row) {
      for (int column = columns.first; column <= columns.last; ++column) {
        Put({column, row}, static_cast<uint8_t>(glyph[0]), attribute);
      }
    }
  }

  void Box(const std::vector<std::string>& words) {
    Expect(words, 5, 6);
    Range rows = RangeOf(words[1], source_.rows);
    Range columns = RangeOf(words[2], kColumns);
    if (rows.last - rows.first < 2 || columns.last - columns.first < 1) {
      throw ScreenSourceError("a box needs three rows and two columns");
    }
    uint8_t light = Colour(words[3]);
    uint8_t dark = Colour(words[4]);
    // Indexes into the glyphs: 0 to 2 are the top left corner, the horizontal line and the top
    // right corner, 3 the vertical line, 4 and 5 the bottom corners.
    const std::string glyphs = Cp437FromUtf8("┌─┐│└┘");
    auto glyph = [&](int which) { return static_cast<uint8_t>(glyphs[which]); };
    for (int column = columns.first + 1; column < columns.last; ++column) {
      Put({column, rows.first}, glyph(1), light);
      Put({column, rows.last}, glyph(1), dark);
    }
    for (int row = rows.first + 1; row < rows.last; ++row) {
      Put({columns.first, row}, glyph(3), light);
      Put({columns.last, row}, glyph(3), dark);
    }
    // The edges above leave out the corners, which take their own glyphs: both left ones in light,
    // both right ones in dark.
    Put({columns.first, rows.first}, glyph(0), light);
    Put({columns.last, rows.first}, glyph(2), dark);
    Put({columns.first, rows.last}, glyph(4), light);
    Put({columns.last, rows.last}, glyph(5), dark);
    if (words.size() == 6) {
      uint8_t inside = Colour(words[5]);
      for (int row = rows.first + 1; row < rows.last; ++row) {
        for (int column = columns.first + 1; column < columns.last; ++column) {
          Put({column, row}, ' ', inside);
        }
      }
    }
  }

  void Text(const std::vector<std::string>& words) {
    Expect(words, 5, 6);
    int row = RangeOf(words[1], source_.rows).first;
    int column = RangeOf(words[2], kColumns).first;
    uint8_t attribute = Colour(words[3]);
    std::optional<uint8_t> key;
    // The text is the last word either way, so a sixth word shifts it and makes room for the key
    // colour at index 4.
    if (words.size() == 6) key = Colour(words[4]);
    bool in_key = false;
    for (char c : Cp437FromUtf8(words.back())) {
      // Without a key colour brackets are drawn like other characters. With one they take no
      // column: "[B]ank" at column 10 puts B at 10 and a at 11.
      if (key && (c == '[' || c == ']')) {
        in_key = c == '[';
        continue;
      }
      Put({column++, row}, static_cast<uint8_t>(c), in_key ? *key : attribute);
    }
  }

  ScreenSource source_;
  // One flag per cell, at the same index as source_.cells; an untouched cell could not be told
  // from a painted one by its content.
  std::vector<bool> painted_;
  std::map<std::string, uint8_t> colours_;
};

}  // namespace

std::string Cp437FromUtf8(std::string_view text) {
  // Built once, on the first call, by turning the byte-to-character table round; where two bytes
  // share a character, the higher one stays.
  static const std::map<char32_t, uint8_t> kBytes = [] {
    std::map<char32_t, uint8_t> bytes;
    // The printable bytes last, so that a blank is byte 32 and not the blank drawn for 0.
    for (int byte = 0; byte < 256; ++byte) {
      bytes[Cp437ToUnicode(static_cast<uint8_t>(byte))] = static_cast<uint8_t>(byte);
    }
    bytes[U' '] = ' ';
    return bytes;
  }();
  std::string bytes;
  for (size_t i = 0; i < text.size();) {
    char32_t character = NextCharacter(text, i);
    auto found = kBytes.find(character);
    if (found == kBytes.end()) throw ScreenSourceError("a character is not in code page 437");
    bytes.push_back(static_cast<char>(found->second));
  }
  return bytes;
}

ScreenSource ParseScreenSource(std::string_view source) {
  Painter painter;
  std::istringstream lines{std::string(source)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    try {
      size_t first = line.find_first_not_of(" \t");
      if (first == std::string::npos || line[first] == '#') continue;
      painter.Run(Words(line));
    } catch (const ScreenSourceError& error) {
      throw ScreenSourceError("line " + std::to_string(number) + ": " + error.what());
    }
  }
  // Outside the try block, because an unpainted cell belongs to no single line: that message names
  // column and row instead.
  return painter.Finish();
}

}  // namespace vtr

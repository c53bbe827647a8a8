/*
 * Builds the screen a test expects, cell by cell, and compares it with a ShadowScreen. Text is
 * written in UTF-8 and turned into code page 437 by Cp437, one byte per column, then paired with
 * attributes, either through letters looked up in a legend or from plain colours. The drawing
 * methods all store through Set, and a later drawing replaces an earlier one, so Clear belongs
 * before the details. Cells never set stay open, and Matches skips them. When cells differ, it
 * prints both screens through Picture with the differences marked.
 */
#include "support/screen_picture.h"

#include <functional>
#include <sstream>
#include <stdexcept>

#include "platform/terminal/charset.h"

namespace vtr::testing {

// The high four bits of an attribute are the background and the low four the foreground: 'e',
// 0x17, is colour 7 on 1. Case matters, as 'b' and 'B' are different inks.
const Inks kScreenInks = {
    {'n', 0x02}, {'c', 0x03}, {'.', 0x07}, {'d', 0x08}, {'G', 0x0a}, {'C', 0x0b},
    {'Y', 0x0e}, {'W', 0x0f}, {'b', 0x10}, {'e', 0x17}, {'g', 0x1a}, {'a', 0x1b},
    {'y', 0x1e}, {'B', 0x1f}, {'-', 0x47}, {'q', 0x4e}, {'r', 0x4f},
};

// Apart from '~', these are all on background 7. '~' expects the attribute FillWithJunk leaves,
// for cells that should not have been redrawn.
const Inks kClothInks = {
    {'W', Attribute(15, 7)}, {'K', Attribute(0, 7)}, {'Y', Attribute(14, 7)},
    {'R', Attribute(4, 7)},  {'B', Attribute(1, 7)}, {'G', Attribute(10, 7)},
    {'D', Attribute(8, 7)},  {'.', Attribute(0, 7)}, {'~', kJunk.attribute},
};

namespace {

// An unknown letter throws, so a slip in a test's ink string is reported instead of drawn in some
// default colour.
uint8_t InkOf(const Inks& legend, char letter) {
  auto found = legend.find(letter);
  if (found == legend.end()) throw std::invalid_argument(std::string("no ink ") + letter);
  return found->second;
}

// The byte code page 437 shows a character as; printable bytes win over the control glyphs.
uint8_t Cp437Byte(char32_t character) {
  // Built once, on the first call. emplace keeps an entry that already exists, so the order of the
  // two loops decides which byte wins.
  static const std::map<char32_t, uint8_t> bytes = [] {
    std::map<char32_t, uint8_t> map;
    for (int byte = 0x20; byte <= 0xff; ++byte) map.emplace(Cp437ToUnicode(uint8_t(byte)), byte);
    for (int byte = 0; byte < 0x20; ++byte) map.emplace(Cp437ToUnicode(uint8_t(byte)), byte);
    return map;
  }();
  auto found = bytes.find(character);
  if (found == bytes.end()) throw std::invalid_argument("character not in code page 437");
  return found->second;
}

// A blank shows only its background.
uint8_t Shown(const Cell& cell) {
  // The foreground of a space cannot be seen, so a space in 0x17 and one in 0x1f both count as
  // 0x10.
  return cell.character == ' ' ? uint8_t(cell.attribute & 0xf0) : cell.attribute;
}

std::string Describe(const Cell& cell) {
  std::string glyph;
  AppendUtf8(Cp437ToUnicode(cell.character), glyph);
  std::ostringstream text;
  text << "'" << glyph << "' (0x" << std::hex << int(cell.character) << ") in 0x"
       << int(Shown(cell));
  return text.str();
}

// What a failed comparison marks: the cells of the screen that differ from the picture.
using DifferingCells = std::array<std::array<bool, ShadowScreen::kColumns>, ShadowScreen::kRows>;

// Where a picture holds no cell.
constexpr const char* kOpenCellMark = "\u00b7";  // a middle dot

// A screen as 25 numbered lines of 80 glyphs between bars, each character shown as code page 437
// shows it (in UTF-8, for the terminal that reads the test's output), and under a row with cells
// that differ a line with ^ under each of them.
std::string Picture(const std::function<std::optional<Cell>(Position)>& cell_at,
                    const DifferingCells& differing) {
  std::string picture;
  for (int row = 1; row <= ShadowScreen::kRows; ++row) {
    std::string number = std::to_string(row);
    // The padded number and its bar take five columns, as does the start of the marks line, so
    // each ^ lands under its cell.
    picture += std::string(3 - number.size(), ' ') + number + " |";
    std::string marks = "    |";
    bool marked = false;
    for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
      const std::optional<Cell> cell = cell_at({column, row});
      if (cell) {
        AppendUtf8(Cp437ToUnicode(cell->character), picture);
      } else {
        picture += kOpenCellMark;
      }
      const bool differs = differing[size_t(row - 1)][size_t(column - 1)];
      marks += differs ? '^' : ' ';
      marked = marked || differs;
    }
    picture += "|\n";
    if (marked) picture += marks + "|\n";
  }
  return picture;
}

}  // namespace

// Gives every cell a known character and attribute, so that places later drawing fails to cover
// can be recognised.
void FillWithJunk(Console& console) {
  for (int row = 1; row <= ShadowScreen::kRows; ++row) {
    console.PutCells({1, row}, std::string(ShadowScreen::kColumns, kJunk.character),
                     kJunk.attribute);
  }
}

// The result's size is the number of columns the text fills, which is why callers measure it after
// the conversion. Malformed UTF-8 and characters outside the code page throw.
std::string Cp437(std::string_view utf8_text) {
  std::string bytes;
  for (size_t i = 0; i < utf8_text.size();) {
    const uint8_t lead = uint8_t(utf8_text[i]);
    // Bytes 0x80 to 0xbf only continue a character and cannot begin one.
    if (lead >= 0x80 && lead < 0xc0) throw std::invalid_argument("not UTF-8");
    const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    if (i + size_t(length) > utf8_text.size()) throw std::invalid_argument("not UTF-8");
    // The mask keeps the payload bits of the lead byte. For "─", bytes e2 94 80, the length is 3
    // and the mask 0x0f, giving 0x2, then 0x94, then 0x2500.
    char32_t character = length == 1 ? lead : lead & (0xff >> (length + 1));
    for (int k = 1; k < length; ++k) {
      const uint8_t next = uint8_t(utf8_text[i + size_t(k)]);
      if ((next & 0xc0) != 0x80) throw std::invalid_argument("not UTF-8");
      character = character << 6 | (next & 0x3f);
    }
    bytes += char(Cp437Byte(character));
    i += size_t(length);
  }
  return bytes;
}

std::string Repeat(std::string_view text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// Column 3 with widths 2 and 3 gives two blanks, the left piece, two dashes, the junction, three
// dashes and the right piece. The leading blanks let the result serve as a row's text from column
// 1. The column must be at least 1.
std::string Rule(int column, std::string_view left, std::initializer_list<int> widths,
                 std::string_view junction, std::string_view right) {
  std::string rule = std::string(size_t(column - 1), ' ') + std::string(left);
  for (const int* width = widths.begin(); width != widths.end(); ++width) {
    if (width != widths.begin()) rule += junction;
    rule += Repeat("─", *width);
  }
  return rule + std::string(right);
}

// Starts from an ink guessed from each character and then lays the spans over it, later spans
// winning. A character that no span covers keeps '?', which neither legend here holds, so Draw
// rejects it.
std::string BoardInks(std::string_view utf8_text, char line_ink,
                      std::initializer_list<InkSpan> spans) {
  const std::string text = Cp437(utf8_text);
  std::string inks;
  for (char c : text) {
    // This range holds the code page's box-drawing characters, such as "─" at 0xc4; the shades and
    // solid blocks lie outside it.
    bool line_character = uint8_t(c) >= 0xb3 && uint8_t(c) <= 0xda;
    inks += c == ' ' ? '.' : line_character ? line_ink : '?';
  }
  for (const InkSpan& span : spans) {
    // Equal counts keep one ink per column. A span running past the end makes the string longer
    // than the text, and Draw then refuses it.
    inks.replace(size_t(span.column - 1), size_t(span.count), size_t(span.count), span.ink);
  }
  return inks;
}

// Only the legend's address is kept, so the legend must outlive the picture.
ScreenPicture::ScreenPicture(const Inks& inks) : inks_(&inks) {}

// Positions count from 1 and the array from 0. Throwing here catches text that runs over the right
// edge in any of the drawing methods.
void ScreenPicture::Set(Position at, Cell cell) {
  if (at.column < 1 || at.column > ShadowScreen::kColumns || at.row < 1 ||
      at.row > ShadowScreen::kRows) {
    throw std::invalid_argument("column " + std::to_string(at.column) + ", row " +
                                std::to_string(at.row) + " is off the screen");
  }
  cells_[size_t(at.row - 1)][size_t(at.column - 1)] = cell;
}

// Both rows are included. The blanks count as drawn, so Matches does check them, though their
// foreground 7 has no effect on the comparison.
ScreenPicture& ScreenPicture::Clear(int first, int last, int background) {
  for (int row = first; row <= last; ++row) {
    for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
      Set({column, row}, Cell{' ', Attribute(7, background)});
    }
  }
  return *this;
}

// The legend is a parameter so that the title and status bars keep the screen inks in a picture
// made with another legend.
ScreenPicture& ScreenPicture::Draw(Position at, std::string_view text, std::string_view inks,
                                   const Inks& legend) {
  const std::string bytes = Cp437(text);
  if (bytes.size() != inks.size()) {
    throw std::invalid_argument("row " + std::to_string(at.row) + ": " +
                                std::to_string(bytes.size()) + " characters, " +
                                std::to_string(inks.size()) + " inks");
  }
  for (size_t i = 0; i < bytes.size(); ++i) {
    Set({at.column + int(i), at.row}, Cell{uint8_t(bytes[i]), InkOf(legend, inks[i])});
  }
  return *this;
}

ScreenPicture& ScreenPicture::Lines(Position at, const std::vector<std::string>& texts,
                                    const std::vector<std::string>& inks) {
  if (texts.size() != inks.size()) throw std::invalid_argument("as many ink rows as text rows");
  for (size_t line = 0; line < texts.size(); ++line) {
    Draw({at.column, at.row + int(line)}, texts[line], inks[line], *inks_);
  }
  return *this;
}

// Text shorter than the screen leaves the remaining cells as they were.
ScreenPicture& ScreenPicture::Row(int row, std::string_view text, std::string_view inks) {
  return Draw({1, row}, text, inks, *inks_);
}

ScreenPicture& ScreenPicture::Put(Position at, std::string_view text, int foreground,
                                  int background) {
  const std::string bytes = Cp437(text);
  for (size_t i = 0; i < bytes.size(); ++i) {
    Set({at.column + int(i), at.row}, Cell{uint8_t(bytes[i]), Attribute(foreground, background)});
  }
  return *this;
}

// The four edges are part of the box, and the inside is left untouched. The left ink covers the
// left side and the top up to the last corner; the right ink takes the right side and the bottom
// after its first corner. From left 10 to right 15 the line has four dashes.
ScreenPicture& ScreenPicture::Box(int left, int top, int right, int bottom, int left_ink,
                                  int right_ink) {
  const std::string line = Repeat("─", right - left - 1);
  Put({left, top}, "┌" + line, left_ink).Put({right, top}, "┐", right_ink);
  for (int row = top + 1; row < bottom; ++row) {
    Put({left, row}, "│", left_ink).Put({right, row}, "│", right_ink);
  }
  return Put({left, bottom}, "└", left_ink).Put({left + 1, bottom}, line + "┘", right_ink);
}

ScreenPicture& ScreenPicture::TitleBar() {
  return Draw({1, 1}, "▓▒░  Port : 0          Vantorra v1.00        Baud Rate :        ░▒▓   0",
              "bbbbbyyyyyyyBBBBBBBBBBBggggggggggggggggggggggyyyyyyyyyyyyyyyyyyybbb...B",
              kScreenInks);
}

// Lengths are counted in bytes, so the message and name must be plain ASCII. The message may have
// at most 60 characters: one of 10 leaves 50 blanks, and 17 + 10 + 50 + 3 fills the 80 columns.
ScreenPicture& ScreenPicture::StatusBar(std::string_view message, std::string_view gambler,
                                        int node) {
  // The message covers the bar from column 18 on.
  const size_t blanks = 77 - 17 - message.size();
  const std::string row24 =
      "▓▒░ Status Bar : " + std::string(message) + std::string(blanks, ' ') + "░▒▓";
  const std::string inks24 = "bbbb" + std::string(13, 'B') + std::string(message.size(), 'y') +
                             std::string(blanks, 'B') + "bbb";
  Draw({1, 24}, row24, inks24, kScreenInks);
  const std::string node_text = std::to_string(node);
  // The label ends at column 22 and "Node : " starts at column 70, which leaves 47 characters for
  // the name and four for the node number.
  std::string row25 = "    Current Gambler : " + std::string(gambler);
  row25 += std::string(69 - row25.size(), ' ') + "Node : " + node_text;
  row25 += std::string(80 - row25.size(), ' ');
  // The inks are assembled in the same segment widths as the text above, so a change to one needs
  // the same change in the other.
  std::string inks25 =
      std::string(4, '-') + std::string(18, 'r') + std::string(gambler.size(), 'q');
  inks25 += std::string(69 - inks25.size(), '-') + std::string(7, 'r') +
            std::string(node_text.size(), 'q');
  inks25 += std::string(80 - inks25.size(), '-');
  return Draw({1, 25}, row25, inks25, kScreenInks);
}

::testing::AssertionResult ScreenPicture::Matches(const ShadowScreen& screen) const {
  std::ostringstream differences;
  int count = 0;
  DifferingCells differing{};
  for (int row = 1; row <= ShadowScreen::kRows; ++row) {
    for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
      const std::optional<Cell>& expected = cells_[size_t(row - 1)][size_t(column - 1)];
      if (!expected) continue;
      const Cell shown = screen.At({column, row});
      if (expected->character == shown.character && Shown(*expected) == Shown(shown)) continue;
      differing[size_t(row - 1)][size_t(column - 1)] = true;
      // Only the first twelve differences are spelled out, but counting and marking go on, so the
      // total and the pictures are complete.
      if (++count <= 12) {
        differences << "\n  column " << column << ", row " << row << ": expected "
                    << Describe(*expected) << ", shown " << Describe(shown);
      }
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  const std::string expected_picture = Picture(
      [this](Position at) { return cells_[size_t(at.row - 1)][size_t(at.column - 1)]; }, differing);
  const std::string shown_picture =
      Picture([&screen](Position at) { return std::optional<Cell>(screen.At(at)); }, differing);
  return ::testing::AssertionFailure()
         << count << " cells differ:" << differences.str() << "\nexpected (" << kOpenCellMark
         << " a cell the picture leaves open, ^ under a cell that differs):\n"
         << expected_picture << "shown:\n"
         << shown_picture;
}

// Sets all 25 rows, so a comparison covers the entire screen and not just what is drawn
// afterwards.
ScreenPicture ClearedScreen() {
  ScreenPicture picture;
  picture.Clear(1, 25, 0);
  return picture;
}

// Rows 1, 24 and 25 stay open, where TitleBar and StatusBar draw; until they do, those rows are
// not compared.
ScreenPicture TableCloth() {
  ScreenPicture picture(kClothInks);
  picture.Clear(2, 23, 7);
  return picture;
}

}  // namespace vtr::testing

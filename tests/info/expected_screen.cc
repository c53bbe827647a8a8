/*
 * Builds a picture of the screen a test expects and compares it with the one shown. Rows are
 * written as UTF-8 text with one ink letter per character; Row turns them into code page 437
 * cells, and the title and status bars go through it too. Matches then compares every cell and
 * describes the differences. Malformed rows throw, so a mistake in a test's own picture is not
 * mistaken for a wrong screen.
 */
#include "info/expected_screen.h"

#include <sstream>
#include <stdexcept>

#include "platform/charset.h"

namespace vtr::testing {

namespace {

// Each value is a text attribute: background in the high four bits, foreground in the low four.
// 'y' is 0x1e, yellow (14) on blue (1).
const std::map<char, uint8_t>& Inks() {
  static const std::map<char, uint8_t> inks = {
      {'n', 0x02}, {'c', 0x03}, {'.', 0x07}, {'d', 0x08}, {'G', 0x0a}, {'C', 0x0b},
      {'Y', 0x0e}, {'W', 0x0f}, {'b', 0x10}, {'e', 0x17}, {'g', 0x1a}, {'a', 0x1b},
      {'y', 0x1e}, {'B', 0x1f}, {'-', 0x47}, {'q', 0x4e}, {'r', 0x4f},
  };
  return inks;
}

// Throwing here is also what catches the '?' that BoardInks leaves on characters no span covers.
uint8_t InkOf(char letter) {
  auto found = Inks().find(letter);
  if (found == Inks().end()) throw std::invalid_argument("unknown ink letter");
  return found->second;
}

// The byte code page 437 shows a character as; printable bytes win over the control glyphs.
uint8_t Cp437Byte(char32_t character) {
  // emplace keeps the entry already present, so filling 0x20 to 0xff first is what lets those
  // bytes win.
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
  // Blanks in 0x17 and 0x1e both become 0x10 and compare equal, since their foreground can't be
  // seen.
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

}  // namespace

// Expects well-formed UTF-8, as the length comes from the lead byte alone. For "─" (e2 94 80) the
// length is 3, the mask 0x0f leaves 2, and two steps of six bits give 0x2500.
std::string Cp437(std::string_view utf8_text) {
  std::string bytes;
  for (size_t i = 0; i < utf8_text.size();) {
    uint8_t lead = uint8_t(utf8_text[i]);
    int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    char32_t character = length == 1 ? lead : lead & (0xff >> (length + 1));
    for (int k = 1; k < length; ++k) character = character << 6 | (utf8_text[i + k] & 0x3f);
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

std::string Rule(int column, std::string_view left, std::initializer_list<int> widths,
                 std::string_view junction, std::string_view right) {
  std::string rule = std::string(size_t(column - 1), ' ') + std::string(left);
  for (const int* width = widths.begin(); width != widths.end(); ++width) {
    // A junction goes before each width but the first, so four widths get three junctions.
    if (width != widths.begin()) rule += junction;
    rule += Repeat("─", *width);
  }
  return rule + std::string(right);
}

// Works on the converted bytes, so a span's column is a screen column even after box characters.
// Later spans overwrite earlier ones. A span running past the end makes the inks longer than the
// text, which Row rejects.
std::string BoardInks(std::string_view utf8_text, char line_ink,
                      std::initializer_list<InkSpan> spans) {
  const std::string text = Cp437(utf8_text);
  std::string inks;
  for (char c : text) {
    // The range 0xb3 to 0xda holds the box-drawing characters; shades and half blocks lie outside
    // it and need a span.
    bool line_character = uint8_t(c) >= 0xb3 && uint8_t(c) <= 0xda;
    inks += c == ' ' ? '.' : line_character ? line_ink : '?';
  }
  for (const InkSpan& span : spans) {
    inks.replace(size_t(span.column - 1), size_t(span.count), size_t(span.count), span.ink);
  }
  return inks;
}

std::array<std::array<Cell, ShadowScreen::kColumns>, ShadowScreen::kRows> ExpectedScreen::Blank() {
  std::array<std::array<Cell, ShadowScreen::kColumns>, ShadowScreen::kRows> cells;
  for (auto& row : cells) row.fill(Cell{' ', 0x07});
  return cells;
}

// Rows count from 1 and text starts at column 1; cells to the right of a shorter text stay as they
// were. Sizes are compared after conversion, so a three-byte character needs one ink.
ExpectedScreen& ExpectedScreen::Row(int row, std::string_view utf8_text, std::string_view inks) {
  const std::string text = Cp437(utf8_text);
  if (text.size() != inks.size() || text.size() > size_t(ShadowScreen::kColumns)) {
    throw std::invalid_argument("row " + std::to_string(row) + ": " + std::to_string(text.size()) +
                                " characters, " + std::to_string(inks.size()) + " inks");
  }
  for (size_t i = 0; i < text.size(); ++i) {
    cells_[row - 1][i] = Cell{uint8_t(text[i]), InkOf(inks[i])};
  }
  return *this;
}

ExpectedScreen& ExpectedScreen::TitleBar() {
  return Row(1, "▓▒░  Port : 0          Vantorra v1.00        Baud Rate :        ░▒▓   0",
             "bbbbbyyyyyyyBBBBBBBBBBBggggggggggggggggggggggyyyyyyyyyyyyyyyyyyybbb...B");
}

// Message and name must be plain ASCII, because their byte counts serve as column counts. At most
// 60 characters fit for the message and 47 for the name, or the unsigned blank counts wrap.
ExpectedScreen& ExpectedScreen::StatusBar(std::string_view message, std::string_view gambler,
                                          int node) {
  // The message covers the bar from column 18 on.
  const size_t blanks = 77 - 17 - message.size();
  const std::string row24 =
      "▓▒░ Status Bar : " + std::string(message) + std::string(blanks, ' ') + "░▒▓";
  const std::string inks24 = "bbbb" + std::string(13, 'B') + std::string(message.size(), 'y') +
                             std::string(blanks, 'B') + "bbb";
  Row(24, row24, inks24);
  const std::string node_text = std::to_string(node);
  std::string row25 = "    Current Gambler : " + std::string(gambler);
  // Padding to 69 puts "Node : " at column 70 and the number at 77, whatever the name's length.
  // The inks below are padded to the same columns.
  row25 += std::string(69 - row25.size(), ' ') + "Node : " + node_text;
  row25 += std::string(80 - row25.size(), ' ');
  std::string inks25 =
      std::string(4, '-') + std::string(18, 'r') + std::string(gambler.size(), 'q');
  inks25 += std::string(69 - inks25.size(), '-') + std::string(7, 'r') +
            std::string(node_text.size(), 'q');
  inks25 += std::string(80 - inks25.size(), '-');
  return Row(25, row25, inks25);
}

::testing::AssertionResult ExpectedScreen::Matches(const ShadowScreen& screen) const {
  std::ostringstream differences;
  int count = 0;
  for (int row = 1; row <= ShadowScreen::kRows; ++row) {
    for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
      const Cell& expected = cells_[row - 1][column - 1];
      const Cell shown = screen.At(column, row);
      if (expected.character == shown.character && Shown(expected) == Shown(shown)) continue;
      // Every difference is counted, but only the first 12 are described, to keep the failure
      // message readable.
      if (++count <= 12) {
        differences << "\n  column " << column << ", row " << row << ": expected "
                    << Describe(expected) << ", shown " << Describe(shown);
      }
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << count << " cells differ:" << differences.str() << "\nthe screen:\n"
         << screen.Dump();
}

}  // namespace vtr::testing

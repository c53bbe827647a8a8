/*
 * Turns code page 437 output into what the terminal expects, and settles which of the two
 * character sets that is. Streams with escape sequences go through StreamEncoder, which carries
 * its parse state from call to call; bytes that are glyphs only go through EncodeGlyphs, which
 * keeps no state. In UTF-8 mode both look a glyph up in one table and append its encoding to the
 * caller's string, never clearing what is there. The choice comes from a setting if it names a
 * character set, otherwise from the locale's codeset.
 */
#include "platform/terminal/charset.h"

#include <array>
#include <cctype>

#include "platform/terminal/keys.h"

namespace vtr {

namespace {

// Code page 437 as the PC's character generator draws it. 0x00 is drawn as a blank.
constexpr std::array<char32_t, 256> kCp437 = {
    // 0x00
    U' ',
    U'☺',
    U'☻',
    U'♥',
    U'♦',
    U'♣',
    U'♠',
    U'•',
    U'◘',
    U'○',
    U'◙',
    U'♂',
    U'♀',
    U'♪',
    U'♫',
    U'☼',
    // 0x10
    U'►',
    U'◄',
    U'↕',
    U'‼',
    U'¶',
    U'§',
    U'▬',
    U'↨',
    U'↑',
    U'↓',
    U'→',
    U'←',
    U'∟',
    U'↔',
    U'▲',
    U'▼',
    // 0x20
    U' ',
    U'!',
    U'"',
    U'#',
    U'$',
    U'%',
    U'&',
    U'\'',
    U'(',
    U')',
    U'*',
    U'+',
    U',',
    U'-',
    U'.',
    U'/',
    // 0x30
    U'0',
    U'1',
    U'2',
    U'3',
    U'4',
    U'5',
    U'6',
    U'7',
    U'8',
    U'9',
    U':',
    U';',
    U'<',
    U'=',
    U'>',
    U'?',
    // 0x40
    U'@',
    U'A',
    U'B',
    U'C',
    U'D',
    U'E',
    U'F',
    U'G',
    U'H',
    U'I',
    U'J',
    U'K',
    U'L',
    U'M',
    U'N',
    U'O',
    // 0x50
    U'P',
    U'Q',
    U'R',
    U'S',
    U'T',
    U'U',
    U'V',
    U'W',
    U'X',
    U'Y',
    U'Z',
    U'[',
    U'\\',
    U']',
    U'^',
    U'_',
    // 0x60
    U'`',
    U'a',
    U'b',
    U'c',
    U'd',
    U'e',
    U'f',
    U'g',
    U'h',
    U'i',
    U'j',
    U'k',
    U'l',
    U'm',
    U'n',
    U'o',
    // 0x70
    U'p',
    U'q',
    U'r',
    U's',
    U't',
    U'u',
    U'v',
    U'w',
    U'x',
    U'y',
    U'z',
    U'{',
    U'|',
    U'}',
    U'~',
    U'⌂',
    // 0x80
    U'Ç',
    U'ü',
    U'é',
    U'â',
    U'ä',
    U'à',
    U'å',
    U'ç',
    U'ê',
    U'ë',
    U'è',
    U'ï',
    U'î',
    U'ì',
    U'Ä',
    U'Å',
    // 0x90
    U'É',
    U'æ',
    U'Æ',
    U'ô',
    U'ö',
    U'ò',
    U'û',
    U'ù',
    U'ÿ',
    U'Ö',
    U'Ü',
    U'¢',
    U'£',
    U'¥',
    U'₧',
    U'ƒ',
    // 0xA0
    U'á',
    U'í',
    U'ó',
    U'ú',
    U'ñ',
    U'Ñ',
    U'ª',
    U'º',
    U'¿',
    U'⌐',
    U'¬',
    U'½',
    U'¼',
    U'¡',
    U'«',
    U'»',
    // 0xB0
    U'░',
    U'▒',
    U'▓',
    U'│',
    U'┤',
    U'╡',
    U'╢',
    U'╖',
    U'╕',
    U'╣',
    U'║',
    U'╗',
    U'╝',
    U'╜',
    U'╛',
    U'┐',
    // 0xC0
    U'└',
    U'┴',
    U'┬',
    U'├',
    U'─',
    U'┼',
    U'╞',
    U'╟',
    U'╚',
    U'╔',
    U'╩',
    U'╦',
    U'╠',
    U'═',
    U'╬',
    U'╧',
    // 0xD0
    U'╨',
    U'╤',
    U'╥',
    U'╙',
    U'╘',
    U'╒',
    U'╓',
    U'╫',
    U'╪',
    U'┘',
    U'┌',
    U'█',
    U'▄',
    U'▌',
    U'▐',
    U'▀',
    // 0xE0
    U'α',
    U'ß',
    U'Γ',
    U'π',
    U'Σ',
    U'σ',
    U'µ',
    U'τ',
    U'Φ',
    U'Θ',
    U'Ω',
    U'δ',
    U'∞',
    U'φ',
    U'ε',
    U'∩',
    // 0xF0
    U'≡',
    U'±',
    U'≥',
    U'≤',
    U'⌠',
    U'⌡',
    U'÷',
    U'≈',
    U'°',
    U'∙',
    U'·',
    U'√',
    U'ⁿ',
    U'²',
    U'■',
    U'\u00A0',
};

constexpr uint8_t kEscape = key::kEscape;

// The control codes the ANSI driver acts on besides ESC.
bool IsDriverControl(uint8_t byte) {
  return byte == key::kBell || byte == key::kBackspace || byte == key::kTab ||
         byte == key::kLineFeed || byte == key::kEnter;
}

// The "[" after ESC (0x5B) lies in this range too, so Encode must take it in the escape state,
// before it asks for a final byte; otherwise each sequence would end at its "[".
bool IsSequenceFinal(uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
// Digits, ";" and "?" as well as the intermediate bytes from blank to "/": they carry a sequence
// on without ending it.
bool IsSequenceMiddle(uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }

void AppendGlyph(uint8_t byte, std::string& out) { AppendUtf8(Cp437ToUnicode(byte), out); }

}  // namespace

// The table has an entry for each value a byte can hold, so the index needs no range check.
char32_t Cp437ToUnicode(uint8_t byte) { return kCp437[byte]; }

// Appends one to four bytes: the lead byte tells the length, and each byte after it carries six
// bits. U+2588, the full block, gives 0xE2 0x96 0x88.
void AppendUtf8(char32_t character, std::string& out) {
  auto put = [&out](uint32_t value) { out.push_back(static_cast<char>(value)); };
  uint32_t c = character;
  // Surrogates and values past the last code point have no valid UTF-8 form, so the replacement
  // character goes out instead.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;  // not a Unicode scalar
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
}

// In UTF-8 mode an escape sequence is held back until its final byte arrives, so that a
// sequence the driver drops (an ESC not followed by "[", a sequence broken by a control code)
// is dropped here too and never reaches the terminal half-formed.
void StreamEncoder::Encode(std::string_view bytes, std::string& out) {
  // Passed on as they are, unfinished sequences included: nothing is held back and the parse state
  // stays untouched.
  if (charset_ == Charset::kCp437) {
    out.append(bytes);
    return;
  }
  for (char c : bytes) {
    uint8_t byte = static_cast<uint8_t>(c);
    if (state_ == State::kEscape) {
      if (byte == '[') {
        sequence_.push_back(c);
        state_ = State::kSequence;
        continue;
      }
      // The ESC is dropped, but this byte is not: it falls through to be read as text, so a second
      // ESC starts a new sequence and a letter is drawn.
      sequence_.clear();
      state_ = State::kText;
    } else if (state_ == State::kSequence) {
      // The sequence goes out in one piece with its final byte. A call that ends after "ESC [ 1"
      // appends nothing for it; a later call that brings "m" appends all four bytes.
      if (IsSequenceMiddle(byte) || IsSequenceFinal(byte)) {
        sequence_.push_back(c);
        if (IsSequenceFinal(byte)) {
          out.append(sequence_);
          sequence_.clear();
          state_ = State::kText;
        }
        continue;
      }
      // A control code or a byte from 0x7F up breaks the sequence off. What was held is lost, and
      // the byte itself is handled below as text.
      sequence_.clear();
      state_ = State::kText;
    }
    if (byte == kEscape) {
      sequence_.assign(1, c);
      state_ = State::kEscape;
    } else if (IsDriverControl(byte)) {
      out.push_back(c);
    } else {
      AppendGlyph(byte, out);
    }
  }
}

// Each byte fills one column in either character set, so a run of cells keeps its width. In UTF-8
// even control codes are drawn: 0x1B comes out as a left arrow, not as the start of a sequence.
void EncodeGlyphs(Charset charset, std::string_view bytes, std::string& out) {
  for (char c : bytes) {
    uint8_t byte = static_cast<uint8_t>(c);
    if (charset == Charset::kUtf8) {
      AppendGlyph(byte, out);
    } else {
      // A byte the terminal would act on must not move its cursor: it is shown as a blank.
      out.push_back(byte == 0x00 || byte == kEscape || IsDriverControl(byte) ? ' ' : c);
    }
  }
}

// Only blanks are trimmed, not tabs, and only whole words count: " Yes " chooses UTF-8, "yes
// please" nothing.
std::optional<Charset> CharsetOfSetting(std::string_view value) {
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  std::string word;
  // The cast matters: toupper is undefined for a negative char, which a byte from 0x80 up may be.
  for (char c : value) word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (word == "1" || word == "ON" || word == "YES" || word == "TRUE") return Charset::kUtf8;
  if (word == "0" || word == "OFF" || word == "NO" || word == "FALSE") return Charset::kCp437;
  return std::nullopt;
}

Status CheckCharsetSetting(std::string_view variable, std::string_view value) {
  constexpr size_t kLongestShown = 40;
  // A value of blanks alone counts as unset and passes, though it chooses nothing.
  if (CharsetOfSetting(value) || value.find_first_not_of(' ') == std::string_view::npos) {
    return {};
  }
  std::string shown;
  for (char c : value.substr(0, kLongestShown)) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x7F up are masked as well, so the message is plain ASCII whatever the variable
    // holds.
    shown += byte < 0x20 || byte >= 0x7f ? '?' : c;
  }
  if (value.size() > kLongestShown) shown += "...";
  return Problem(std::string(variable) + "=\"" + shown +
                 "\" is none of 1, on, yes, true (UTF-8) or 0, off, no, false (code page 437): "
                 "ignored");
}

// A setting that names no character set falls through to the codeset just as a missing one does;
// reporting it is left to CheckCharsetSetting.
Charset ChooseLocalCharset(std::optional<std::string_view> setting, std::string_view codeset) {
  if (setting) {
    if (std::optional<Charset> chosen = CharsetOfSetting(*setting)) return *chosen;
  }
  return CharsetOfCodeset(codeset);
}

// Both spellings count in any case, but blanks are not trimmed here. An unknown or empty codeset
// falls back to code page 437.
Charset CharsetOfCodeset(std::string_view codeset) {
  std::string name;
  for (char c : codeset) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name == "UTF-8" || name == "UTF8" ? Charset::kUtf8 : Charset::kCp437;
}

}  // namespace vtr

/*
 * Turns colours and cursor positions into ANSI escape sequences, and splits a screen attribute
 * byte back into a colour. The full colour form patches a fixed template, while the change form
 * collects only the SGR parameters that differ. Nothing is remembered between calls, so the caller
 * must know which colour the terminal currently has.
 */
#include "platform/screen/ansi.h"

#include <charconv>
#include <iterator>

namespace vtr {

namespace {

constexpr uint8_t kBright = 8;

// The mask drops the bright bit, which travels as its own parameter: foreground 12 becomes 4,
// which maps to '1', red.
char Digit(uint8_t colour) { return static_cast<char>('0' + ColourMap[colour & 0x07]); }

bool Bright(Colour colour) { return (colour.foreground & kBright) != 0; }

void AppendNumber(int number, std::string& out) {
  // Rows and columns, written without a conversion of their own.
  if (number >= 0 && number < 100) {
    if (number >= 10) out += char('0' + number / 10);
    out += char('0' + number % 10);
    return;
  }
  char digits[16];
  const std::to_chars_result written = std::to_chars(std::begin(digits), std::end(digits), number);
  out.append(digits, written.ptr);
}

}  // namespace

std::string ColourSequence(Colour colour) {
  std::string sequence;
  AppendColourSequence(colour, sequence);
  return sequence;
}

void AppendColourSequence(Colour colour, std::string& out) {
  // ESC "[0;" bright ";3" fg ";4" bg "m", or for a blinking colour ESC "[" bright ";5;3" ...
  char sequence[] = "\x1b[0;0;30;40m";
  const char bright = Bright(colour) ? '1' : '0';
  if (colour.blink == 0) {
    sequence[4] = bright;
  } else {
    sequence[2] = bright;
    sequence[4] = '5';
  }
  sequence[7] = Digit(colour.foreground);
  sequence[10] = Digit(colour.background);
  // The array's size counts the terminating NUL, which must not reach the stream.
  out.append(sequence, sizeof sequence - 1);
}

std::string ColourChange(std::optional<Colour> from, Colour to) {
  if (from == to) return "";
  // Brightness and blinking are only ever switched off by a reset.
  const bool reset = !from || (Bright(*from) && !Bright(to)) || (from->blink != 0 && to.blink == 0);
  std::string parameters;
  auto add = [&parameters](const std::string& parameter) {
    if (!parameters.empty()) parameters += ';';
    parameters += parameter;
  };
  if (reset) add("0");
  // After a reset everything must be stated again; otherwise only differences are. From 7 on 0 to
  // 14 on 0, both steady, this gives "1" and "33", so ESC "[1;33m".
  if (Bright(to) && (reset || !Bright(*from))) add("1");
  if (to.blink != 0 && (reset || from->blink == 0)) add("5");
  if (reset || (from->foreground & 0x07) != (to.foreground & 0x07)) {
    add(std::string("3") + Digit(to.foreground));
  }
  if (reset || (from->background & 0x07) != (to.background & 0x07)) {
    add(std::string("4") + Digit(to.background));
  }
  // Colours can differ only in bits that are not sent, such as background 8 against 0; a sequence
  // without parameters would act as a reset.
  if (parameters.empty()) return "";
  return "\x1b[" + parameters + "m";
}

Colour ColourOfAttribute(uint8_t attribute) {
  // For example, 0x9e gives foreground 14, background 1, blink 1.
  return {static_cast<uint8_t>(attribute & 0x0f), static_cast<uint8_t>((attribute >> 4) & 0x07),
          static_cast<uint8_t>(attribute >> 7)};
}

std::string CursorSequence(Position at) {
  std::string sequence;
  AppendCursorSequence(at, sequence);
  return sequence;
}

void AppendCursorSequence(Position at, std::string& out) {
  out += "\x1b[";
  AppendNumber(at.row, out);
  out += ';';
  AppendNumber(at.column, out);
  out += 'H';
}

}  // namespace vtr

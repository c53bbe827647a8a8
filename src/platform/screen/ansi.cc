#include "platform/screen/ansi.h"

namespace vtr {

namespace {

constexpr uint8_t kBright = 8;

char Digit(uint8_t colour) { return static_cast<char>('0' + ColourMap[colour & 0x07]); }

bool Bright(Colour colour) { return (colour.foreground & kBright) != 0; }

}  // namespace

std::string ColourSequence(Colour colour) {
  const char bright = Bright(colour) ? '1' : '0';
  std::string sequence = "\x1b[";
  if (colour.blink == 0) {
    sequence += "0;";
    sequence += bright;
  } else {
    sequence += bright;
    sequence += ";5";
  }
  sequence += ";3";
  sequence += Digit(colour.foreground);
  sequence += ";4";
  sequence += Digit(colour.background);
  sequence += 'm';
  return sequence;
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
  if (Bright(to) && (reset || !Bright(*from))) add("1");
  if (to.blink != 0 && (reset || from->blink == 0)) add("5");
  if (reset || (from->foreground & 0x07) != (to.foreground & 0x07)) {
    add(std::string("3") + Digit(to.foreground));
  }
  if (reset || (from->background & 0x07) != (to.background & 0x07)) {
    add(std::string("4") + Digit(to.background));
  }
  if (parameters.empty()) return "";
  return "\x1b[" + parameters + "m";
}

Colour ColourOfAttribute(uint8_t attribute) {
  return {static_cast<uint8_t>(attribute & 0x0f), static_cast<uint8_t>((attribute >> 4) & 0x07),
          static_cast<uint8_t>(attribute >> 7)};
}

std::string CursorSequence(Position at) {
  return "\x1b[" + std::to_string(at.row) + ";" + std::to_string(at.column) + "H";
}

}  // namespace vtr

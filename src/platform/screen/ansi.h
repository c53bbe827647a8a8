#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/screen/position.h"

namespace vtr {

// A colour as (foreground 0-15, background 0-7, blink 0/1) in PC palette numbers; foregrounds
// 8-15 are the bright versions of 0-7.
struct Colour {
  uint8_t foreground = 0;
  uint8_t background = 0;
  uint8_t blink = 0;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// The PC palette by name: 0-7 are foregrounds and backgrounds, 8-15 foregrounds only.
namespace pc_colour {
inline constexpr uint8_t kBlack = 0;
inline constexpr uint8_t kBlue = 1;
inline constexpr uint8_t kGreen = 2;
inline constexpr uint8_t kCyan = 3;
inline constexpr uint8_t kRed = 4;
inline constexpr uint8_t kMagenta = 5;
inline constexpr uint8_t kBrown = 6;
inline constexpr uint8_t kLightGrey = 7;
inline constexpr uint8_t kDarkGrey = 8;
inline constexpr uint8_t kLightBlue = 9;
inline constexpr uint8_t kLightGreen = 10;
inline constexpr uint8_t kLightCyan = 11;
inline constexpr uint8_t kLightRed = 12;
inline constexpr uint8_t kLightMagenta = 13;
inline constexpr uint8_t kYellow = 14;
inline constexpr uint8_t kWhite = 15;
}  // namespace pc_colour

// PC colour numbers 0-7 (black, blue, green, cyan, red, magenta, brown, light grey) as the ANSI
// colour digits of SGR 30-37 and 40-47 (0 black, 4 blue, 2 green, 6 cyan, 1 red, 5 magenta,
// 3 yellow, 7 white). The table is its own inverse: it turns ANSI digits back into PC colours.
inline constexpr std::array<uint8_t, 8> ColourMap = {0, 4, 2, 6, 1, 5, 3, 7};

// The door's colour sequence: ESC "[0;" bright ";3" fg ";4" bg "m" for a steady colour, ESC "["
// bright ";5;3" fg ";4" bg "m" for a blinking one (bright is 1 for foregrounds 8-15, else 0).
std::string ColourSequence(Colour colour);
// The same appended to `out`.
void AppendColourSequence(Colour colour, std::string& out);
// The shortest sequence that turns a terminal showing `from` into one showing `to`: only what
// changes, unless brightness or blinking must be switched off, which takes a reset and the whole
// colour. From an unknown rendition (nothing) the whole colour after a reset. Empty when the
// colours are the same.
std::string ColourChange(std::optional<Colour> from, Colour to);

// A screen cell's attribute byte: blink << 7 | background << 4 | foreground.
constexpr uint8_t AttributeOf(Colour colour) {
  return static_cast<uint8_t>((colour.blink != 0 ? 0x80 : 0) | (colour.background & 0x07) << 4 |
                              (colour.foreground & 0x0f));
}
Colour ColourOfAttribute(uint8_t attribute);

// ESC "[" row ";" column "H": the cursor to a place, rows and columns from 1.
std::string CursorSequence(Position at);
// The same appended to `out`.
void AppendCursorSequence(Position at, std::string& out);

}  // namespace vtr

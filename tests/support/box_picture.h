#pragma once

#include <cstdint>

namespace vtr::testing {

// Pictures of boxes in tests stand in ASCII for the code page 437 line characters: "<" ">" "["
// "]" the corners, "=" the horizontal and "!" the vertical line, "{" and "}" the left and right
// tees, "^" the tee below a horizontal line. Every other character stands for itself.
inline uint8_t Cp437OfStandIn(char stand_in) {
  switch (stand_in) {
    case '<':
      return 0xda;
    case '>':
      return 0xbf;
    case '[':
      return 0xc0;
    case ']':
      return 0xd9;
    case '=':
      return 0xc4;
    case '!':
      return 0xb3;
    case '{':
      return 0xc3;
    case '}':
      return 0xb4;
    case '^':
      return 0xc2;
    default:
      return static_cast<uint8_t>(stand_in);
  }
}

}  // namespace vtr::testing

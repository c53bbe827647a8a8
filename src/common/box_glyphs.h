#pragma once

namespace vtr {

// The code page 437 line-drawing characters that the boxes of every screen are made of.
struct BoxGlyphs {
  char top_left;
  char horizontal;
  char top_right;
  char vertical;
  char bottom_left;
  char bottom_right;
  char left_tee;    // a horizontal line leaving the left edge
  char right_tee;   // a horizontal line meeting the right edge
  char top_tee;     // a vertical line leaving a horizontal one downwards
  char bottom_tee;  // a vertical line meeting a horizontal one from above
  char cross;       // a vertical line crossing a horizontal one
};

inline constexpr BoxGlyphs kSingleLine{'\xda', '\xc4', '\xbf', '\xb3', '\xc0', '\xd9',
                                       '\xc3', '\xb4', '\xc2', '\xc1', '\xc5'};
inline constexpr BoxGlyphs kDoubleLine{'\xc9', '\xcd', '\xbb', '\xba', '\xc8', '\xbc',
                                       '\xcc', '\xb9', '\xcb', '\xca', '\xce'};
// A border of blanks in its colour.
inline constexpr BoxGlyphs kBlankLine{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

}  // namespace vtr

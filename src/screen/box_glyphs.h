#pragma once

namespace vtr {

// The single-line frame characters of code page 437 that the boxes of the screens are drawn with.
inline constexpr char kTopLeft = '\xda';
inline constexpr char kHorizontal = '\xc4';
inline constexpr char kTopRight = '\xbf';
inline constexpr char kVertical = '\xb3';
inline constexpr char kBottomLeft = '\xc0';
inline constexpr char kBottomRight = '\xd9';

}  // namespace vtr

#pragma once

namespace vtr {

// A place on the 80 x 25 text screen, column first; columns and rows count from 1.
struct Position {
  int column = 1;
  int row = 1;
  friend bool operator==(const Position&, const Position&) = default;
};

// A rectangle of the screen by its corners, both inside it: columns `left` to `right` and rows
// `top` to `bottom`, frame included; the whole screen unless told otherwise. One whose right is
// left of its left (or bottom above its top) holds no cell.
struct Rect {
  int left = 1;
  int top = 1;
  int right = 80;
  int bottom = 25;

  constexpr Position top_left() const { return {left, top}; }
  constexpr int width() const { return right - left + 1; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace vtr

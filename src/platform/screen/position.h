#pragma once

namespace vtr {

// A place on the 80 x 25 text screen, column first; columns and rows count from 1.
struct Position {
  int column = 1;
  int row = 1;
  friend bool operator==(const Position&, const Position&) = default;
};

}  // namespace vtr

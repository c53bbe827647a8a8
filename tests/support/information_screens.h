#pragma once

#include <string>

namespace vtr::testing {

// A text that only the information screen of a key shows, and where; the screens wait for Enter.
struct ScreenMark {
  char key;
  int column;
  int row;
  std::string text;
};

inline const ScreenMark* InformationScreenMark(char key) {
  static const ScreenMark kMarks[] = {
      {'W', 3, 9, "Black Jack"},      {'X', 10, 7, "Your Account Statistics"},
      {'Y', 22, 3, "Gambler Name"},   {'Z', 58, 9, "Description"},
      {'?', 26, 8, "Vantorra v1.00"},
  };
  for (const ScreenMark& mark : kMarks) {
    if (mark.key == key) return &mark;
  }
  return nullptr;
}

}  // namespace vtr::testing

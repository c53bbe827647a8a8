#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace vtr::testing {

// A case's description as a test name: "time partly covered" becomes TimePartlyCovered (the
// letters and digits of each word, each word starting in upper case).
inline std::string TestName(std::string_view description) {
  std::string name;
  bool word_start = true;
  for (char c : description) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += word_start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      word_start = false;
    } else {
      word_start = true;
    }
  }
  return name;
}

}  // namespace vtr::testing

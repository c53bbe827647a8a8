#pragma once

#include <cstddef>
#include <string_view>

namespace vtr::testing {

// How often `part` appears in `text`, appearances that overlap included.
inline size_t Count(std::string_view text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace vtr::testing

#include "table/table_keys.h"

#include <cctype>

#include "door/input.h"

namespace vtr {

char UpperKey(char key) { return static_cast<char>(std::toupper(static_cast<unsigned char>(key))); }

char ReadKeyAmong(Door& door, std::string_view accepted) {
  for (;;) {
    const char key = UpperKey(DoorReadKey(door));
    if (accepted.find(key) != std::string_view::npos) return key;
  }
}

}  // namespace vtr

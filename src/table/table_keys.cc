/*
 * Upper-cases each door key before the lookup, so lower case letters in `accepted` never match.
 */
#include "table/table_keys.h"

#include "common/text.h"
#include "door/input.h"

namespace vtr {

char ReadKeyAmong(Door& door, std::string_view accepted) {
  for (;;) {
    const char key = UpperCase(DoorReadKey(door));
    if (accepted.find(key) != std::string_view::npos) return key;
  }
}

}  // namespace vtr

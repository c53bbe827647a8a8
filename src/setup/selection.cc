/*
 * Loops over single upper-cased keys until one that the caller listed settles the choice.
 */
#include "setup/selection.h"

namespace vtr {

namespace {
bool OneOf(std::string_view keys, uint8_t key) {
  return keys.find(static_cast<char>(key)) != std::string_view::npos;
}
}  // namespace

std::optional<Selection> ReadSelection(const SetupSession& session, std::string_view column_keys,
                                       std::string_view row_keys) {
  Selection selection;
  for (;;) {
    uint8_t key = ReadUpperKey(session.keys);
    if (key == key::kEscape) return std::nullopt;
    // Column keys are tested first, so a key in both lists never ends the loop. Typing K, M, 2 on
    // the Own Users screen gives column M, row 2.
    if (OneOf(column_keys, key)) {
      selection.column_key = key;
    } else if (OneOf(row_keys, key)) {
      selection.row_key = key;
      return selection;
    }
  }
}

uint8_t ReadOneOf(const SetupSession& session, std::string_view keys) {
  for (;;) {
    uint8_t key = ReadUpperKey(session.keys);
    if (OneOf(keys, key)) return key;
  }
}

}  // namespace vtr

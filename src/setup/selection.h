#pragma once

#include <optional>
#include <string_view>

#include "setup/setup_session.h"

namespace vtr {

// What the SysOp chose on an editor with column and row keys: the row key, and the column key
// when one came before it (a later column key replaces an earlier one).
struct Selection {
  std::optional<uint8_t> column_key;
  uint8_t row_key = 0;
};

// Reads upper-cased keys until a row key; column keys are noted on the way and other keys are
// ignored. Nothing when Esc ends the selection (and with it the editor).
std::optional<Selection> ReadSelection(const SetupSession& session, std::string_view column_keys,
                                       std::string_view row_keys);

// The next upper-cased key that is one of `keys` (Esc counts when it is among them).
uint8_t ReadOneOf(const SetupSession& session, std::string_view keys);

}  // namespace vtr

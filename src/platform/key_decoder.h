#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/terminal.h"

namespace vtr {

// How long a lone Esc waits for the rest of an escape sequence before it counts as the Esc key.
inline constexpr int kLoneEscapeMilliseconds = 50;

struct DecodedKeys {
  std::vector<Key> keys;
  size_t consumed = 0;  // bytes of the input turned into keys (the rest may be an unfinished sequence)
};

// Turns the bytes a terminal sent into PC keys. `quiet_for_ms` is how long no byte has arrived
// after the last byte of `bytes`: an unfinished escape sequence is kept back until that reaches
// kLoneEscapeMilliseconds, and then a lone Esc becomes key 27 and any other unfinished sequence is
// dropped as an ignored extended key. Pure: the same bytes and time give the same keys.
DecodedKeys DecodeKeys(std::string_view bytes, int quiet_for_ms);

}  // namespace vtr

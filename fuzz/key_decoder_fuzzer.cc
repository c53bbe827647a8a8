// The escape-sequence key decoder: any bytes, any quiet time, without a fault. Bytes that arrive in
// two reads give the same keys as when they arrive at once: the first read keeps an unfinished
// sequence back for the second. After a quiet time long enough every byte is taken.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const bool follows_cr = input.ConsumeBool();
  const int quiet_ms = input.ConsumeIntegralInRange<int>(-1, 2 * vtr::kLoneEscapeMilliseconds);
  const size_t split = input.ConsumeIntegral<uint16_t>();
  const std::string bytes = input.ConsumeRemainingBytesAsString();

  vtr::DecodedKeys any = vtr::DecodeKeys(bytes, quiet_ms, follows_cr);
  Require(any.consumed <= bytes.size());
  if (quiet_ms >= vtr::kLoneEscapeMilliseconds) Require(any.consumed == bytes.size());

  const size_t first_size = std::min(split, bytes.size());
  vtr::DecodedKeys whole = vtr::DecodeKeys(bytes, vtr::kLoneEscapeMilliseconds, follows_cr);
  vtr::DecodedKeys first = vtr::DecodeKeys(bytes.substr(0, first_size), 0, follows_cr);
  Require(first.consumed <= first_size);
  vtr::DecodedKeys second =
      vtr::DecodeKeys(bytes.substr(first.consumed), vtr::kLoneEscapeMilliseconds, first.after_cr,
                      first.inside_overlong);
  std::vector<vtr::Key> keys = first.keys;
  keys.insert(keys.end(), second.keys.begin(), second.keys.end());
  Require(keys == whole.keys);
  Require(second.after_cr == whole.after_cr);
  return 0;
}

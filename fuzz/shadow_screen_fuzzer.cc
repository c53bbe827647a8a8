// The shadow screen's ANSI interpreter: any bytes, fed in any pieces, without a fault. The cursor
// stays on the screen, and bytes fed in two pieces leave the same screen as fed at once.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/screen/shadow_screen.h"

namespace {

using vtr::ShadowScreen;

void Require(bool condition) {
  if (!condition) std::abort();
}

bool SameScreen(const ShadowScreen& a, const ShadowScreen& b) {
  for (int row = 1; row <= ShadowScreen::kRows; ++row) {
    for (int column = 1; column <= ShadowScreen::kColumns; ++column) {
      if (!(a.At({column, row}) == b.At({column, row}))) return false;
    }
  }
  return a.cursor_column() == b.cursor_column() && a.cursor_row() == b.cursor_row() &&
         a.attribute() == b.attribute();
}

void RequireCursorOnScreen(const ShadowScreen& screen) {
  Require(screen.cursor_column() >= 1 && screen.cursor_column() <= ShadowScreen::kColumns);
  Require(screen.cursor_row() >= 1 && screen.cursor_row() <= ShadowScreen::kRows);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const size_t split = input.ConsumeIntegral<uint16_t>();
  const int column = input.ConsumeIntegralInRange<int>(-100, 200);
  const int row = input.ConsumeIntegralInRange<int>(-100, 200);
  const std::string bytes = input.ConsumeRemainingBytesAsString();

  ShadowScreen whole;
  whole.Feed(bytes);
  RequireCursorOnScreen(whole);

  ShadowScreen pieces;
  const size_t first_size = std::min(split, bytes.size());
  pieces.Feed(std::string_view(bytes).substr(0, first_size));
  RequireCursorOnScreen(pieces);
  pieces.Feed(std::string_view(bytes).substr(first_size));
  Require(SameScreen(whole, pieces));

  // Direct cell access off the screen reads a blank and writes nothing.
  whole.Put(column, row, vtr::Cell{'X', 0x1f});
  (void)whole.At({column, row});
  whole.SetCursor({column, row});
  RequireCursorOnScreen(whole);
  (void)whole.TextAt({column, row}, row);
  (void)whole.Dump();
  return 0;
}

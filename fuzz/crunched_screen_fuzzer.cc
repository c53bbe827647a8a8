// The crunched-screen renderer: any image, painted into a destination of any size, writes only
// inside the destination (the address sanitizer sees every cell past its end).
#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

#include "setup/crunched_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const size_t cells = input.ConsumeIntegralInRange<size_t>(0, 2 * 80 * 25);
  const std::vector<uint8_t> image = input.ConsumeRemainingBytes<uint8_t>();
  // A buffer of exactly the destination's size, so that one cell too far is a heap overflow.
  std::vector<vtr::Cell> destination(cells);
  vtr::DrawCrunchedScreen(image, destination);
  return 0;
}

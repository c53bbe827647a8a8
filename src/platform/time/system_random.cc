#include "platform/time/system_random.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstddef>

namespace vtr {

namespace {

constexpr size_t kEntropyWords = 8;

// Fresh words from the kernel's generator; should it fail (an old kernel), from the standard
// library's own source of entropy.
std::array<uint32_t, kEntropyWords> FreshEntropy() {
  std::array<uint32_t, kEntropyWords> words{};
  auto* bytes = reinterpret_cast<unsigned char*>(words.data());
  size_t filled = 0;
  while (filled < sizeof(words)) {
    const ssize_t got = getrandom(bytes + filled, sizeof(words) - filled, 0);
    if (got > 0) {
      filled += static_cast<size_t>(got);
    } else if (got < 0 && errno != EINTR) {
      std::random_device device;
      for (uint32_t& word : words) word ^= device();
      break;
    }
  }
  return words;
}

// The time of day as the old run-time library's Randomize took it: hour and minute in the high
// word, second and hundredths in the low word.
uint32_t TimeOfDaySeed(const DateTime& now) {
  return (static_cast<uint32_t>(now.hour & 0xff) << 24) |
         (static_cast<uint32_t>(now.minute & 0xff) << 16) |
         (static_cast<uint32_t>(now.second & 0xff) << 8) |
         static_cast<uint32_t>(now.hundredths & 0xff);
}

}  // namespace

SystemRandom::SystemRandom() { Reseed(DateTime{}); }

void SystemRandom::Reseed(const DateTime& now) {
  const std::array<uint32_t, kEntropyWords> fresh = FreshEntropy();
  std::seed_seq seed{TimeOfDaySeed(now), fresh[0], fresh[1], fresh[2], fresh[3],
                     fresh[4],           fresh[5], fresh[6], fresh[7]};
  engine_.seed(seed);
}

uint32_t SystemRandom::Below(uint32_t range) {
  if (range <= 1) return 0;
  std::uniform_int_distribution<uint32_t> draw(0, range - 1);
  return draw(engine_);
}

}  // namespace vtr

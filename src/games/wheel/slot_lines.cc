/*
 * Decides what a pull shows and pays: a drawn number is reduced to 1-17, that value picks a
 * symbol, and three windows on a line give a multiplier.
 */
#include "games/wheel/slot_lines.h"

namespace vtr {

namespace {

// Indexed by SlotSymbol, so the order must match the enum.
constexpr std::array<SlotSymbolData, 7> kSymbols{{
    {"      ", 0},
    {"V.T.R ", 16},
    {"BAR   ", 11},
    {"SEVEN ", 8},
    {"CHERRY", 6},
    {"ORANGE", 4},
    {"APPLE ", 1},
}};

// Of the 17 values CHERRY holds 5, APPLE 4, ORANGE 3, BAR and SEVEN 2 each and V.T.R 1.
constexpr int kDrawValueCount = 17;

// The symbol of each draw value 1-17.
constexpr OneBased<SlotSymbol, kDrawValueCount> kSymbolOfValue{
    kVtr,    kBar,   kSeven,  kCherry, kOrange, kApple,  kBar,   kSeven,  kCherry,
    kOrange, kApple, kCherry, kOrange, kApple,  kCherry, kApple, kCherry,
};

constexpr uint8_t kCherryCombination = 1;

}  // namespace

const SlotSymbolData& SlotSymbolDataOf(SlotSymbol symbol) { return kSymbols.at(symbol); }

uint8_t SlotDrawValue(uint32_t b) {
  const uint8_t v = static_cast<uint8_t>(b % 17);
  return v == 0 ? 17 : v;
}

SlotSymbol SlotSymbolOfValue(uint8_t v) {
  return v >= 1 && v <= kDrawValueCount ? kSymbolOfValue[v] : kNoSymbol;
}

uint8_t SlotLineMultiplier(const SlotWindows& windows, int line) {
  if (line < 1 || line > kSlotLines) return 0;
  const auto& [first, second, third] = kSlotLineWindows[line];
  const SlotSymbol a = windows[first];
  const SlotSymbol b = windows[second];
  const SlotSymbol c = windows[third];
  // Without this, CHERRY before two empty windows would pay 1.
  if (a == kNoSymbol || b == kNoSymbol || c == kNoSymbol) return 0;
  // CHERRY, APPLE, APPLE pays 1; CHERRY, CHERRY, APPLE pays nothing.
  if (a == kCherry && b != kCherry && c == b) return kCherryCombination;
  if (a == b && b == c) return SlotSymbolDataOf(a).three_of_a_kind;
  return 0;
}

}  // namespace vtr

/*
 * Decodes a crunched image into screen cells in one pass over its bytes. The loop in
 * DrawCrunchedScreen checks operands against the image, while Painter keeps the position and
 * attribute between codes and checks cells against the destination. Colour and blink codes paint
 * nothing themselves; they show in the cells written after them.
 */
#include "setup/crunched_screen.h"

#include <cstddef>

namespace vtr {

namespace {

constexpr uint8_t kBlinkBit = 0x80;
constexpr size_t kLineCells = 80;

// The painter's state: where the next cell goes and in which attribute.
class Painter final {
 public:
  explicit Painter(std::span<Cell> destination) : destination_(destination) {}

  void Put(uint8_t character, size_t count) {
    for (size_t i = 0; i < count; ++i, ++current_) {
      if (current_ < destination_.size()) destination_[current_] = Cell{character, attribute_};
    }
  }
  void NewLine() {
    // Counts from the last line start, not from the current cell: after a run of 100 cells from
    // cell 0 this goes to 80, not 160.
    line_start_ += kLineCells;
    current_ = line_start_;
  }
  void SetForeground(uint8_t colour) {
    attribute_ = static_cast<uint8_t>((attribute_ & 0xF0) | colour);
  }
  void SetBackground(uint8_t colour) {
    // The mask keeps blink and foreground: code 20 gives colour 4 and turns 0x07 into 0x47.
    attribute_ = static_cast<uint8_t>((attribute_ & 0x8F) | (colour << 4));
  }
  void ToggleBlink() { attribute_ ^= kBlinkBit; }

 private:
  std::span<Cell> destination_;
  size_t current_ = 0;
  size_t line_start_ = 0;
  uint8_t attribute_ = 0;
};

}  // namespace

void DrawCrunchedScreen(CrunchedScreen image, std::span<Cell> destination) {
  Painter painter(destination);
  size_t next = 0;
  while (next < image.size()) {
    uint8_t code = image[next++];
    size_t operands_left = image.size() - next;
    if (code >= crunch_code::kFirstCharacter) {
      painter.Put(code, 1);
    } else if (code <= crunch_code::kLastForeground) {
      painter.SetForeground(code);
    } else if (code <= crunch_code::kLastBackground) {
      painter.SetBackground(code - crunch_code::kFirstBackground);
    } else if (code == crunch_code::kNewLine) {
      painter.NewLine();
    } else if (code == crunch_code::kBlankRun) {
      if (operands_left < 1) return;
      // A count byte of 0 gives one blank, 255 gives 256.
      painter.Put(' ', size_t{image[next]} + 1);
      next += 1;
    } else if (code == crunch_code::kCharacterRun) {
      if (operands_left < 2) return;
      painter.Put(image[next + 1], size_t{image[next]} + 1);
      next += 2;
    } else if (code == crunch_code::kBlinkToggle) {
      painter.ToggleBlink();
    }
    // 28-31 do nothing.
  }
}

}  // namespace vtr

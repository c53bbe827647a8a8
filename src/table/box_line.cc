#include "table/box_line.h"

namespace vtr {

namespace {

constexpr int kNumberedBoxes = 5;
constexpr int kNumberedBoxWidth = 5;
constexpr int kNumberedBoxGap = 2;
static_assert(kNumberedBoxesWidth ==
              kNumberedBoxes * kNumberedBoxWidth + (kNumberedBoxes - 1) * kNumberedBoxGap);

struct InkCode {
  bool bright;
  char ansi_digit;
};

InkCode CodeOf(Ink ink) {
  switch (ink) {
    case Ink::kBlack:
      return {false, '0'};
    case Ink::kWhite:
      return {true, '7'};
    case Ink::kYellow:
      return {true, '3'};
    case Ink::kRed:
      return {false, '1'};
    case Ink::kBlue:
      return {false, '4'};
    case Ink::kLightGreen:
      return {true, '2'};
  }
  return {false, '0'};
}

}  // namespace

BoxLine& BoxLine::Add(Ink ink, std::string_view text) {
  if (!started_ || ink != ink_) AddCode(ink);
  text_.append(text);
  return *this;
}

void BoxLine::AddCode(Ink ink) {
  const InkCode code = CodeOf(ink);
  std::string sequence = "\x1b[";
  if (!started_ || !code.bright) sequence += "0;";
  if (code.bright) sequence += "1;";
  sequence += '3';
  sequence += code.ansi_digit;
  if (!started_ || !code.bright) sequence += ";47";
  sequence += 'm';
  text_ += sequence;
  started_ = true;
  ink_ = ink;
}

void AddTop(BoxLine& line, BoxStyle style, int width) {
  line.Add(style.top_left, std::string(1, kTopLeft) + std::string(width - 2, kHorizontal));
  line.Add(style.bottom_right, {&kTopRight, 1});
}

void AddBottom(BoxLine& line, BoxStyle style, int width) {
  line.Add(style.top_left, {&kBottomLeft, 1});
  line.Add(style.bottom_right, std::string(width - 2, kHorizontal) + kBottomRight);
}

void AddLeftSide(BoxLine& line, BoxStyle style) { line.Add(style.top_left, {&kVertical, 1}); }

void AddRightSide(BoxLine& line, BoxStyle style) { line.Add(style.bottom_right, {&kVertical, 1}); }

void AddNumberedBoxes(BoxLine& line, int part) {
  for (int box = 1; box <= kNumberedBoxes; ++box) {
    // The gap keeps the ink of the box before it: no colour code needed.
    if (box > 1) line.Blanks(kRaised.bottom_right, kNumberedBoxGap);
    switch (part) {
      case 0:
        AddTop(line, kRaised, kNumberedBoxWidth);
        break;
      case 2:
        AddBottom(line, kRaised, kNumberedBoxWidth);
        break;
      default:
        AddLeftSide(line, kRaised);
        line.Add(Ink::kWhite, " ");
        line.Add(Ink::kYellow, std::to_string(box) + " ");
        AddRightSide(line, kRaised);
    }
  }
}

}  // namespace vtr

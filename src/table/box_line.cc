#include "table/box_line.h"

#include "door/output.h"

namespace vtr {

namespace {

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

void WriteLineAt(Door& door, int column, int row, const BoxLine& line) {
  DoorGotoXY(door, row, column);
  DoorWrite(door, kBoxWriteColour, line.str());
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

namespace {

BoxLine TopLine(BoxStyle style, int width) {
  BoxLine line;
  AddTop(line, style, width);
  return line;
}

// A side line: both edges with the blank grey inside between them.
BoxLine SideLine(BoxStyle style, int width) {
  BoxLine line;
  AddLeftSide(line, style);
  line.Blanks(style.top_left, width - 2);
  AddRightSide(line, style);
  return line;
}

BoxLine BottomLine(BoxStyle style, int width) {
  BoxLine line;
  AddBottom(line, style, width);
  return line;
}

}  // namespace

void AddNumberedBoxMiddle(BoxLine& line, int number) {
  AddLeftSide(line, kRaised);
  line.Add(Ink::kWhite, " ");
  line.Add(Ink::kYellow, std::to_string(number) + " ");
  AddRightSide(line, kRaised);
}

void DrawBox(Door& door, BoxStyle style, const BoxPlace& place) {
  WriteLineAt(door, place.left, place.top, TopLine(style, place.width));
  const BoxLine side = SideLine(style, place.width);
  for (int row = place.top + 1; row < place.top + place.height - 1; ++row) {
    WriteLineAt(door, place.left, row, side);
  }
  WriteLineAt(door, place.left, place.top + place.height - 1, BottomLine(style, place.width));
}

void DrawBoxSeparator(Door& door, BoxStyle style, const BoxPlace& place, int row) {
  BoxLine line;
  line.Add(style.top_left, std::string(1, kLeftTee) + std::string(place.width - 2, kHorizontal));
  line.Add(style.bottom_right, {&kRightTee, 1});
  WriteLineAt(door, place.left, row, line);
}

void DrawNumberedBox(Door& door, int left, int top, int number) {
  WriteLineAt(door, left, top, TopLine(kRaised, kNumberedBoxWidth));
  BoxLine middle;
  AddNumberedBoxMiddle(middle, number);
  WriteLineAt(door, left, top + 1, middle);
  WriteLineAt(door, left, top + 2, BottomLine(kRaised, kNumberedBoxWidth));
}

}  // namespace vtr

#include "table/game_screen.h"

#include <string>
#include <string_view>

#include "common/text.h"
#include "door/output.h"
#include "screen/bars.h"
#include "screen/box_glyphs.h"

namespace vtr {

namespace {

constexpr Colour kBoxWriteColour{1, 0, 0};  // box strings carry their own colour codes

// Inks on the grey table cloth.
enum class Ink { kBlack, kWhite, kYellow, kRed, kBlue, kLightGreen };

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

// One screen line of a box as a string with its own colour codes, all on grey. The first code
// of a line sets everything; later ones only what changes, which keeps a line of five small
// boxes within the 255 bytes of one write.
class BoxLine {
 public:
  BoxLine& Add(Ink ink, std::string_view text) {
    if (!started_ || ink != ink_) AddCode(ink);
    text_.append(text);
    return *this;
  }
  BoxLine& Blanks(Ink ink, int count) { return Add(ink, std::string(count, ' ')); }
  const std::string& str() const { return text_; }

 private:
  void AddCode(Ink ink) {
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

  std::string text_;
  bool started_ = false;
  Ink ink_ = Ink::kBlack;
};

struct BoxStyle {
  Ink top_left;      // top edge and left edge
  Ink bottom_right;  // bottom edge and right edge
};
constexpr BoxStyle kRaised{Ink::kWhite, Ink::kBlack};
constexpr BoxStyle kSunken{Ink::kBlack, Ink::kWhite};

// As on the cards: the left column of a box, both its corners included, is in the colour of the
// left edge and the right column in that of the right edge; the lines between the corners take
// the colour of the top or the bottom edge.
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

// The card-table frames: columns 15-69, each line written up to column 69 with a line end.
constexpr int kFrameLeft = 15;
constexpr int kFrameWidth = 55;
constexpr int kFrameInner = kFrameWidth - 2;

// The five numbered boxes of a poker hand inside the frame.
constexpr int kNumberedBoxes = 5;
constexpr int kFirstNumberedBox = 25;
constexpr int kNumberedBoxWidth = 5;
constexpr int kNumberedBoxGap = 2;
constexpr int kNumberedBoxesEnd = kFirstNumberedBox + kNumberedBoxes * kNumberedBoxWidth +
                                  (kNumberedBoxes - 1) * kNumberedBoxGap;  // first column after

// The chips bar: columns 11-72.
constexpr int kChipsBarLeft = 11;
constexpr int kChipsBarWidth = 62;
constexpr int kScreenColumns = 80;

void FrameEdgeLine(Door& door, bool top) {
  BoxLine line;
  line.Blanks(Ink::kBlack, kFrameLeft - 1);
  if (top) {
    AddTop(line, kSunken, kFrameWidth);
  } else {
    AddBottom(line, kSunken, kFrameWidth);
  }
  DoorWriteLn(door, kBoxWriteColour, line.str());
}

void FrameEmptyLine(Door& door) {
  BoxLine line;
  line.Blanks(Ink::kBlack, kFrameLeft - 1);
  AddLeftSide(line, kSunken);
  line.Blanks(Ink::kBlack, kFrameInner);
  AddRightSide(line, kSunken);
  DoorWriteLn(door, kBoxWriteColour, line.str());
}

// Blanks after a numbered box keep the ink of its right edge: no colour code needed.
constexpr Ink kGapInk = kRaised.bottom_right;

// One of the three lines of the numbered boxes: 0 the tops, 1 the numbers, 2 the bottoms.
void NumberedBoxesLine(Door& door, int part) {
  BoxLine line;
  line.Blanks(Ink::kBlack, kFrameLeft - 1);
  AddLeftSide(line, kSunken);
  line.Blanks(Ink::kBlack, kFirstNumberedBox - kFrameLeft - 1);
  for (int box = 1; box <= kNumberedBoxes; ++box) {
    if (box > 1) line.Blanks(kGapInk, kNumberedBoxGap);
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
  line.Blanks(kGapInk, kFrameLeft + kFrameWidth - 1 - kNumberedBoxesEnd);
  AddRightSide(line, kSunken);
  DoorWriteLn(door, kBoxWriteColour, line.str());
}

}  // namespace

void OpenGameScreen(Door& door) {
  DoorClearScreen(door);
  // Sent to the terminal only: the second clear draws with it while the door's current colour,
  // unchanged since the first clear, sends no colour of its own.
  DoorSetColor(door, Colour{7, 7, 0});
  DoorClearScreen(door);
  DrawTitleBar(door);
}

void DrawChipsBar(Door& door) {
  // Rows +0 and +1 in one write that runs on from column 80 into the next row; row +2 in the
  // second, which ends at column 72 without a line end.
  BoxLine first;
  first.Blanks(Ink::kWhite, kChipsBarLeft - 1);
  AddTop(first, kRaised, kChipsBarWidth);
  // The blanks keep the ink of the top's right corner.
  first.Blanks(kRaised.bottom_right, kScreenColumns - (kChipsBarLeft + kChipsBarWidth - 1));
  first.Blanks(kRaised.bottom_right, kChipsBarLeft - 1);
  AddLeftSide(first, kRaised);
  first.Blanks(Ink::kWhite, 1);                                              // column 12
  first.Add(Ink::kRed, "Red Chips :").Blanks(Ink::kRed, 8);                  // columns 13-31
  first.Add(Ink::kBlue, "Blue Chips :").Blanks(Ink::kBlue, 9);               // columns 32-52
  first.Add(Ink::kLightGreen, "Green Chips :").Blanks(Ink::kLightGreen, 6);  // columns 53-71
  AddRightSide(first, kRaised);                                              // column 72
  first.Blanks(Ink::kBlack, kScreenColumns - (kChipsBarLeft + kChipsBarWidth - 1));
  DoorWrite(door, kBoxWriteColour, first.str());

  BoxLine second;
  second.Blanks(Ink::kBlack, kChipsBarLeft - 1);
  AddBottom(second, kRaised, kChipsBarWidth);
  DoorWrite(door, kBoxWriteColour, second.str());
}

void DrawPlainFrame(Door& door) {
  FrameEdgeLine(door, true);
  for (int line = 0; line < 5; ++line) FrameEmptyLine(door);
  FrameEdgeLine(door, false);
}

void DrawNumberedFrame(Door& door) {
  FrameEdgeLine(door, true);
  for (int line = 0; line < 6; ++line) FrameEmptyLine(door);
  for (int part = 0; part < 3; ++part) NumberedBoxesLine(door, part);
  FrameEdgeLine(door, false);
}

}  // namespace vtr

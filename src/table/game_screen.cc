#include "table/game_screen.h"

#include <string>
#include <string_view>

#include "common/text.h"
#include "door/output.h"
#include "screen/bars.h"
#include "table/box_line.h"

namespace vtr {

namespace {

// The card-table frames: columns 15-69, each line written up to column 69 with a line end.
constexpr int kFrameLeft = 15;
constexpr int kFrameWidth = 55;
constexpr int kFrameInner = kFrameWidth - 2;

// The five numbered boxes of a poker hand inside the frame.
constexpr int kNumberedBoxes = 5;
constexpr int kFirstNumberedBox = 25;
constexpr int kNumberedBoxGap = 2;
constexpr int kNumberedBoxesEnd = kFirstNumberedBox + kNumberedBoxes * kNumberedBoxWidth +
                                  (kNumberedBoxes - 1) * kNumberedBoxGap;  // first column after

// The chips bar: columns 11-72.
constexpr int kChipsBarLeft = 11;
constexpr int kChipsBarWidth = 62;
constexpr int kScreenColumns = 80;

void FrameEdgeLine(Door& door, bool top) {
  BoxLine line;
  line.Blanks(ink::kBlack, kFrameLeft - 1);
  if (top) {
    AddTop(line, kSunken, kFrameWidth);
  } else {
    AddBottom(line, kSunken, kFrameWidth);
  }
  DoorWriteLn(door, kBoxWriteColour, line.str());
}

void FrameEmptyLine(Door& door) {
  BoxLine line;
  line.Blanks(ink::kBlack, kFrameLeft - 1);
  AddLeftSide(line, kSunken);
  line.Blanks(ink::kBlack, kFrameInner);
  AddRightSide(line, kSunken);
  DoorWriteLn(door, kBoxWriteColour, line.str());
}

// Blanks after a numbered box keep the ink of its right edge: no colour code needed.
constexpr Colour kGapInk = kRaised.bottom_right;

// One of the three lines of the numbered boxes: 0 the tops, 1 the numbers, 2 the bottoms.
void NumberedBoxesLine(Door& door, int part) {
  BoxLine line;
  line.Blanks(ink::kBlack, kFrameLeft - 1);
  AddLeftSide(line, kSunken);
  line.Blanks(ink::kBlack, kFirstNumberedBox - kFrameLeft - 1);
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
        AddNumberedBoxMiddle(line, box);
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
  DoorSetColor(door, Colour{pc_colour::kLightGrey, pc_colour::kLightGrey, 0});
  DoorClearScreen(door);
  DrawTitleBar(door);
}

void DrawChipsBar(Door& door) {
  // Rows +0 and +1 in one write that runs on from column 80 into the next row; row +2 in the
  // second, which ends at column 72 without a line end.
  BoxLine first;
  first.Blanks(ink::kWhite, kChipsBarLeft - 1);
  AddTop(first, kRaised, kChipsBarWidth);
  // The blanks keep the ink of the top's right corner.
  first.Blanks(kRaised.bottom_right, kScreenColumns - (kChipsBarLeft + kChipsBarWidth - 1));
  first.Blanks(kRaised.bottom_right, kChipsBarLeft - 1);
  AddLeftSide(first, kRaised);
  first.Blanks(ink::kWhite, 1);                                              // column 12
  first.Add(ink::kRed, "Red Chips :").Blanks(ink::kRed, 8);                  // columns 13-31
  first.Add(ink::kBlue, "Blue Chips :").Blanks(ink::kBlue, 9);               // columns 32-52
  first.Add(ink::kLightGreen, "Green Chips :").Blanks(ink::kLightGreen, 6);  // columns 53-71
  AddRightSide(first, kRaised);                                              // column 72
  first.Blanks(ink::kBlack, kScreenColumns - (kChipsBarLeft + kChipsBarWidth - 1));
  DoorWrite(door, kBoxWriteColour, first.str());

  BoxLine second;
  second.Blanks(ink::kBlack, kChipsBarLeft - 1);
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

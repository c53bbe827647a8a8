/*
 * Builds the rows of a box as strings with colour codes inside and writes each at its place on the
 * screen. A BoxLine remembers its last ink, and the Add functions append edges to a line the
 * caller owns, so several boxes can share one row and one write. The Draw functions put finished
 * lines on the screen; DrawBoxFrame instead writes separate pieces, each in its own colour, and so
 * never touches the inside.
 */
#include "table/box_line.h"

#include "common/box_glyphs.h"
#include "door/output.h"
#include "platform/screen/ansi.h"
#include "screen/screen_text.h"

namespace vtr {

namespace {

std::string Glyph(char glyph) { return std::string(1, glyph); }

void WriteLineAt(Door& door, Position at, const BoxLine& line) {
  MoveCursor(door, at);
  DoorWrite(door, kBoxWriteColour, line.str());
}

BoxLine TopLine(BoxStyle style, int width) {
  BoxLine line;
  AddTop(line, style, width);
  return line;
}

// A side line: both edges with the blank grey inside between them.
BoxLine SideLine(BoxStyle style, int width) {
  BoxLine line;
  AddLeftSide(line, style);
  // Blanks show only the background, so they keep the left edge's ink and need no colour change of
  // their own.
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

BoxLine& BoxLine::Add(Colour ink, std::string_view text) {
  // The change is worked out from the ink before this one, so it must come before ink_ is
  // replaced.
  text_ += ColourChange(ink_, ink);
  ink_ = ink;
  text_.append(text);
  return *this;
}

// The width counts both corners and must be at least 2, because width - 2 is used as a string
// length: a width of 5 gives three horizontals.
void AddTop(BoxLine& line, BoxStyle style, int width) {
  line.Add(style.top_left,
           Glyph(kSingleLine.top_left) + std::string(width - 2, kSingleLine.horizontal));
  line.Add(style.bottom_right, Glyph(kSingleLine.top_right));
}

void AddBottom(BoxLine& line, BoxStyle style, int width) {
  line.Add(style.top_left, Glyph(kSingleLine.bottom_left));
  line.Add(style.bottom_right,
           std::string(width - 2, kSingleLine.horizontal) + kSingleLine.bottom_right);
}

void AddLeftSide(BoxLine& line, BoxStyle style) {
  line.Add(style.top_left, Glyph(kSingleLine.vertical));
}

void AddRightSide(BoxLine& line, BoxStyle style) {
  line.Add(style.bottom_right, Glyph(kSingleLine.vertical));
}

// The line is five columns wide only for a number of one digit: edge, blank, digit, blank, edge.
void AddNumberedBoxMiddle(BoxLine& line, int number) {
  AddLeftSide(line, kRaised);
  line.Add(ink::kWhite, " ");
  line.Add(ink::kYellow, std::to_string(number) + " ");
  AddRightSide(line, kRaised);
}

void DrawBox(Door& door, BoxStyle style, const Rect& place) {
  WriteLineAt(door, place.top_left(), TopLine(style, place.width()));
  const BoxLine side = SideLine(style, place.width());
  // The top and bottom rows belong to the other two lines: a box from row 3 to row 7 gets sides in
  // rows 4 to 6.
  for (int row = place.top + 1; row < place.bottom; ++row) {
    WriteLineAt(door, {place.left, row}, side);
  }
  WriteLineAt(door, {place.left, place.bottom}, BottomLine(style, place.width()));
}

void DrawBoxFrame(Door& door, BoxStyle style, const Rect& place) {
  const std::string line(static_cast<size_t>(place.width() - 2), kSingleLine.horizontal);
  const auto write = [&](Colour ink, Position at, const std::string& text) {
    WriteAt(door, at, ink, text);
  };
  write(style.top_left, place.top_left(), kSingleLine.top_left + line);
  write(style.bottom_right, {place.right, place.top}, Glyph(kSingleLine.top_right));
  for (int row = place.top + 1; row < place.bottom; ++row) {
    write(style.top_left, {place.left, row}, Glyph(kSingleLine.vertical));
    write(style.bottom_right, {place.right, row}, Glyph(kSingleLine.vertical));
  }
  write(style.top_left, {place.left, place.bottom}, Glyph(kSingleLine.bottom_left));
  // The left corner is already written, so this starts one column further on. For a box 10 wide at
  // column 10, eight horizontals fill columns 11 to 18 and the corner stands in 19.
  write(style.bottom_right, {place.left + 1, place.bottom}, line + kSingleLine.bottom_right);
}

void DrawBoxSeparator(Door& door, BoxStyle style, const Rect& place, int row) {
  BoxLine line;
  line.Add(style.top_left,
           Glyph(kSingleLine.left_tee) + std::string(place.width() - 2, kSingleLine.horizontal));
  // The right end keeps the colour of the right edge it joins.
  line.Add(style.bottom_right, Glyph(kSingleLine.right_tee));
  WriteLineAt(door, {place.left, row}, line);
}

void DrawNumberedBox(Door& door, int left, int top, int number) {
  WriteLineAt(door, {left, top}, TopLine(kRaised, kNumberedBoxWidth));
  BoxLine middle;
  AddNumberedBoxMiddle(middle, number);
  WriteLineAt(door, {left, top + 1}, middle);
  WriteLineAt(door, {left, top + 2}, BottomLine(kRaised, kNumberedBoxWidth));
}

}  // namespace vtr

/*
 * Writes text, fills and box outlines directly into the console's screen cells. ScreenFill and
 * ScreenBorder build strings row by row and send them through ScreenWriteAt, whose reach they
 * leave at its default, the local screen. Both cut the right edge at the screen's last column;
 * left, top and bottom are used as given.
 */
#include "door/screen_access.h"

#include <algorithm>
#include <string>

#include "common/box_glyphs.h"

namespace vtr {

// The cells go straight into the console's local screen (which is also the caller's terminal in
// local play); there is no video adapter whose retrace has to be awaited (no "snow" to avoid).

namespace {

BoxGlyphs GlyphsOfStyle(BorderStyle style) {
  switch (style) {
    case BorderStyle::kSingleLine:
      return kSingleLine;
    case BorderStyle::kDoubleLine:
      return kDoubleLine;
    case BorderStyle::kBlank:
      break;
  }
  return kBlankLine;
}

}  // namespace

void ScreenWriteAt(Door& door, Position at, uint8_t attribute, std::string_view text, Reach reach) {
  door.console.PutCells(at, text, attribute, reach);
}

void ScreenWriteChars(Door& door, Position at, std::string_view text) {
  door.console.PutCharacters(at, text);
}

void ScreenFill(Door& door, const Rect& area, uint8_t foreground, uint8_t background) {
  // Both edges count, hence the + 1: columns 75 to 90 are cut to 75 to 80, six blanks.
  int width = std::min(area.right, ShadowScreen::kColumns) - area.left + 1;
  if (width <= 0) return;
  std::string blanks(static_cast<size_t>(width), ' ');
  const uint8_t attribute = AttributeOf({foreground, background, 0});
  for (int row = area.top; row <= area.bottom; ++row) {
    ScreenWriteAt(door, {area.left, row}, attribute, blanks);
  }
}

void ScreenBorder(Door& door, const Rect& area, uint8_t foreground, uint8_t background,
                  BorderStyle style) {
  const int left = area.left;
  const int top = area.top;
  const int right = std::min(area.right, ShadowScreen::kColumns);
  const int bottom = area.bottom;
  if (right < left || bottom < top) return;
  BoxGlyphs glyphs = GlyphsOfStyle(style);
  const uint8_t attribute = AttributeOf({foreground, background, 0});
  // The length between the corners. Taking off no more than the width keeps the unsigned result
  // from wrapping: width 10 gives 8, widths 2 and 1 give 0.
  size_t inner = static_cast<size_t>(right - left + 1) - std::min(right - left + 1, 2);
  auto edge = [&](char first, char last) {
    std::string line(1, first);
    line.append(inner, glyphs.horizontal);
    if (right > left) line += last;
    return line;
  };
  ScreenWriteAt(door, {left, top}, attribute, edge(glyphs.top_left, glyphs.top_right));
  // Only the two side columns are written, so what stands inside the box is kept.
  for (int row = top + 1; row < bottom; ++row) {
    ScreenWriteAt(door, {left, row}, attribute, std::string(1, glyphs.vertical));
    if (right > left) ScreenWriteAt(door, {right, row}, attribute, std::string(1, glyphs.vertical));
  }
  // A box one row high is finished with its top edge.
  if (bottom > top) {
    ScreenWriteAt(door, {left, bottom}, attribute, edge(glyphs.bottom_left, glyphs.bottom_right));
  }
}

void ScreenMoveBlock(Door& door, const Rect& source, Position to) {
  door.console.MoveBlock(source, to);
}

}  // namespace vtr

#pragma once

#include <cstdint>

#include "visit/visit.h"

namespace vtr {

// One element of the menus: the title of menu m (item 0), item i of its drop-down (entry 0), or
// entry e of the box of entries of item i. Menus count from 1 to 4.
struct MenuElement {
  int menu = 0;
  int item = 0;
  int entry = 0;
};

inline MenuElement ElementAt(const MenuSelection& position) {
  return {position.menu, position.item, position.entry};
}

const MenuPlace& MenuPlaceOf(const SetupRecord& setup, MenuElement element);
uint8_t MenuCountOf(const SetupRecord& setup, MenuElement element);
// The outer width of menu m's drop-down (item 0) or of the box of entries of item i.
uint8_t MenuWidthOf(const SetupRecord& setup, int menu, int item);

void DrawNormalElement(const Visit& visit, MenuElement element);
void DrawSelectedElement(const Visit& visit, MenuElement element);
// A box's top or bottom border line, `row_offset` rows from the drop-down's title (entry 0) or
// from the box's element.
void DrawBorderLine(const Visit& visit, char left_corner, char right_corner, int width,
                    MenuElement placement, int row_offset);
// Blanks in the erasing colour, nothing when the count is below 1.
void WriteErasingBlanks(const Visit& visit, Position at, int count);
void EraseDropDown(const Visit& visit, int menu, int width);

}  // namespace vtr

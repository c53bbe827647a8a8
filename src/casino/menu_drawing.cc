#include "casino/menu_drawing.h"

#include <string>

#include "common/box_glyphs.h"
#include "door/output.h"
#include "screen/screen_text.h"

namespace vtr {
namespace {

constexpr Colour kBorderColour{pc_colour::kBlack, pc_colour::kLightGrey, 0};
constexpr Colour kElementColour{pc_colour::kBlue, pc_colour::kBlack, 0};
constexpr Colour kSelectedColour{pc_colour::kWhite, pc_colour::kBlack, 0};
constexpr Colour kErasingColour{pc_colour::kBlue, pc_colour::kBlack, 0};

// Elements outside the tables (no menu selected, a damaged SETUP.VTR) read as an empty element.
bool InTables(MenuElement e) {
  return e.menu >= 1 && e.menu <= 4 && e.item >= 0 && e.item <= 6 && e.entry >= 0 && e.entry <= 4;
}

template <typename T>
const T& Pick(const MenuArray<T>& array, MenuElement element) {
  static const T kNone{};
  if (!InTables(element)) return kNone;
  return array[element.menu - 1][element.item][element.entry];
}

}  // namespace

const MenuPlace& MenuPlaceOf(const SetupRecord& setup, MenuElement element) {
  return Pick(setup.MenuPos, element);
}

uint8_t MenuCountOf(const SetupRecord& setup, MenuElement element) {
  return Pick(setup.MenuCount, element);
}

uint8_t MenuWidthOf(const SetupRecord& setup, int menu, int item) {
  if (!InTables({menu, item, 0})) return 0;
  return setup.MenuWidth[menu - 1][item];
}

void DrawNormalElement(const Visit& visit, MenuElement element) {
  const MenuPlace& place = MenuPlaceOf(visit.setup, element);
  MoveCursor(visit.door, {place.column, place.row});
  DoorWrite(visit.door, kElementColour, Pick(visit.setup.MenuText, element));
  ParkCursor(visit.door);
}

void DrawSelectedElement(const Visit& visit, MenuElement element) {
  const MenuPlace& place = MenuPlaceOf(visit.setup, element);
  const std::string& highlight = Pick(visit.setup.MenuHighlight, element);
  if (element.item == 0) {
    // A title on the menu bar is highlighted in its own place.
    MoveCursor(visit.door, {place.column, place.row});
    DoorWrite(visit.door, kSelectedColour, highlight);
  } else {
    // Inside a box the highlight starts after the side frame and runs on one blank further.
    MoveCursor(visit.door, {place.column + 1, place.row});
    DoorWrite(visit.door, kSelectedColour, highlight);
    DoorWrite(visit.door, kSelectedColour, " ");
  }
  ParkCursor(visit.door);
}

void DrawBorderLine(const Visit& visit, char left_corner, char right_corner, int width,
                    MenuElement placement, int row_offset) {
  int row = 0;
  int column = 0;
  if (placement.entry == 0) {
    const MenuPlace& title = MenuPlaceOf(visit.setup, {placement.menu, 0, 0});
    row = title.row + row_offset;
    column = title.column - 1;
  } else {
    const MenuPlace& place = MenuPlaceOf(visit.setup, placement);
    row = place.row + row_offset;
    column = place.column;
  }
  std::string line(1, left_corner);
  if (width > 2) line.append(size_t(width - 2), kSingleLine.horizontal);
  line.push_back(right_corner);
  MoveCursor(visit.door, {column, row});
  DoorWrite(visit.door, kBorderColour, line);
  ParkCursor(visit.door);
}

void WriteErasingBlanks(const Visit& visit, Position at, int count) {
  if (count < 1) return;
  MoveCursor(visit.door, at);
  DoorWrite(visit.door, kErasingColour, std::string(size_t(count), ' '));
}

void EraseDropDown(const Visit& visit, int menu, int width) {
  DrawNormalElement(visit, {menu, 0, 0});
  uint8_t count = MenuCountOf(visit.setup, ElementAt(visit.MenuPosition));
  // The rows erased are the count plus the two border lines, and that is a byte: a count of 254
  // makes 256, which is 0. Such a drop-down erases nothing and the erase ends here, with the
  // cursor already parked by the title's drawing.
  if (count == 254) return;
  const MenuPlace& title = MenuPlaceOf(visit.setup, {menu, 0, 0});
  int rows = uint8_t(count + 2);
  for (int r = 1; r <= rows; ++r) {
    WriteErasingBlanks(visit, {title.column - 1, title.row + r}, width);
  }
  ParkCursor(visit.door);
}

}  // namespace vtr

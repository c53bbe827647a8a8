#include "casino/menu.h"

#include "casino/command_table.h"
#include "casino/menu_drawing.h"
#include "common/box_glyphs.h"
#include "common/text.h"
#include "door/input.h"
#include "door/output.h"
#include "platform/terminal/keys.h"
#include "screen/bars.h"
#include "screen/screen_text.h"
#include "store/data_files.h"

namespace vtr {
namespace {

using key::kEnter;
using key::kEscape;
constexpr int kMenus = 4;

constexpr const char* kMenuBar =
    "\x1b[47m     \x1b[0;31;47mG\x1b[30mames       \x1b[34m$$ \x1b[31mB\x1b[30mank \x1b[34m$$      "
    "\x1b[31mI\x1b[30mnfo World       \x1b[31mH\x1b[30melp                          \x1b[0m";

MenuSelection& Position(Visit& visit) { return visit.MenuPosition; }

int ItemCount(const Visit& visit, int menu) { return MenuCountOf(visit.setup, {menu, 1, 0}); }

int EntryCount(const Visit& visit, int menu, int item) {
  return MenuCountOf(visit.setup, {menu, item, 1});
}

// The state of the command loop: the key it works on next, whether the screen must be redrawn
// after a command that drew its own, and whether the gambler is leaving.
struct CommandLoop {
  explicit CommandLoop(Visit& visit) : visit(visit) {}
  Visit& visit;
  char CommandKey = 'G';
  bool redraw = false;
  bool LeaveFlag = false;
};

// Moves the selection to (menu, item, entry); opens the drop-down (item 1, entry 0) or the box of
// entries (entry 1) with the given outer width. Enter on a title keeps the title drawn selected.
void Select(Visit& visit, MenuElement target, int width, bool by_enter = false) {
  MenuSelection& old = Position(visit);
  if (old.menu > 0 && old.item == 0 && !by_enter) {
    DrawNormalElement(visit, {old.menu, 0, 0});
  }
  old = {uint8_t(target.menu), uint8_t(target.item), uint8_t(target.entry)};
  if (target.entry == 0 && target.menu > 0) DrawSelectedElement(visit, {target.menu, 0, 0});
  if (target.item != 1 && target.entry != 1) return;

  bool drop_down = target.entry == 0;
  int count = MenuCountOf(visit.setup, target);
  DrawBorderLine(visit, kSingleLine.top_left, kSingleLine.top_right, width, target,
                 drop_down ? 1 : -1);
  for (int k = 1; k <= count; ++k) {
    DrawNormalElement(visit, drop_down ? MenuElement{target.menu, k, 0}
                                       : MenuElement{target.menu, target.item, k});
  }
  DrawBorderLine(visit, kSingleLine.bottom_left, kSingleLine.bottom_right, width, target,
                 drop_down ? count + 2 : count);
  DrawSelectedElement(visit, target);
}

void OpenDropDown(Visit& visit, int menu, bool by_enter = false) {
  Select(visit, {menu, 1, 0}, MenuWidthOf(visit.setup, menu, 0), by_enter);
}

void SelectTitle(Visit& visit, int menu) { Select(visit, {menu, 0, 0}, 0); }

// Closing a box of entries repairs the part of the drop-down and of the screen it covered.
void CloseEntryBox(Visit& visit) {
  MenuSelection& position = Position(visit);
  int m = position.menu;
  int i = position.item;
  int k = EntryCount(visit, m, i);
  position.entry = 0;
  int n = ItemCount(visit, m);
  int w0 = MenuWidthOf(visit.setup, m, 0);
  int wi = MenuWidthOf(visit.setup, m, i);
  for (int j = i + 1; j <= n; ++j) {
    DrawNormalElement(visit, {m, j, 0});
    const MenuPlace& item = MenuPlaceOf(visit.setup, {m, j, 0});
    WriteErasingBlanks(visit, {item.column + w0, item.row}, wi - w0 + 1);
  }
  if (m == 2 && i == 1) return;
  DrawBorderLine(visit, kSingleLine.bottom_left, kSingleLine.bottom_right, w0, {m, 0, 0}, n + 2);
  const MenuPlace& last = MenuPlaceOf(visit.setup, {m, n, 0});
  WriteErasingBlanks(visit, {last.column + w0, last.row + 1}, wi - w0 + 1);
  int below = MenuPlaceOf(visit.setup, {m, i, k}).row - last.row;
  for (int r = 1; r <= below; ++r) {
    WriteErasingBlanks(visit, {last.column, last.row + 1 + r}, wi + 1);
  }
  ParkCursor(visit.door);
}

// Esc: closes what is open; on the menu bar itself it is the end of the visit (true).
bool Close(Visit& visit) {
  MenuSelection& position = Position(visit);
  if (position.entry > 0) {
    CloseEntryBox(visit);
  } else if (position.item > 0) {
    EraseDropDown(visit, position.menu, MenuWidthOf(visit.setup, position.menu, 0));
    position.item = 0;
    DrawSelectedElement(visit, {position.menu, 0, 0});
  } else {
    return true;
  }
  return false;
}

// "8" and "2" inside the drop-down or the box of entries, with wrap-around. A SETUP.VTR may count
// no elements in a box: there is nothing to move to.
void MoveWithinBox(Visit& visit, int step) {
  MenuSelection& position = Position(visit);
  const bool in_entries = position.entry > 0;
  const int count = in_entries ? EntryCount(visit, position.menu, position.item)
                               : ItemCount(visit, position.menu);
  if (count < 1) return;
  DrawNormalElement(visit, ElementAt(position));
  uint8_t& selected = in_entries ? position.entry : position.item;
  selected = uint8_t((selected - 1 + step + count) % count + 1);
  DrawSelectedElement(visit, ElementAt(position));
}

void MoveUp(Visit& visit) {
  if (Position(visit).item > 0) MoveWithinBox(visit, -1);
}

void MoveDown(Visit& visit) {
  const MenuSelection& position = Position(visit);
  if (position.menu == 0) return;
  if (position.item == 0) {
    OpenDropDown(visit, position.menu);
  } else {
    MoveWithinBox(visit, +1);
  }
}

// "4" and "6": to the neighbouring menu, keeping a drop-down open if one was.
void MoveSideways(Visit& visit, int step) {
  MenuSelection& position = Position(visit);
  if (position.entry > 0 || position.menu == 0) return;
  bool drop_down_open = position.item > 0;
  if (drop_down_open) {
    EraseDropDown(visit, position.menu, MenuWidthOf(visit.setup, position.menu, 0));
  } else {
    DrawNormalElement(visit, {position.menu, 0, 0});
  }
  int menu = (position.menu - 1 + step + kMenus) % kMenus + 1;
  if (drop_down_open) {
    OpenDropDown(visit, menu);
  } else {
    SelectTitle(visit, menu);
  }
}

// What a command said becomes the loop's next step.
void TakeResult(CommandLoop& loop, const CommandResult& result) {
  switch (result.next) {
    case CommandResult::Next::kMenuAsItWas:
      loop.CommandKey = ' ';
      break;
    case CommandResult::Next::kRedrawMenu:
      loop.CommandKey = ' ';
      loop.redraw = true;
      break;
    case CommandResult::Next::kRunKey:
      loop.CommandKey = result.key;
      break;
  }
}

// Enter: open what the selection leads to, or run its command.
void ChooseSelection(CommandLoop& loop) {
  Visit& visit = loop.visit;
  const MenuSelection position = Position(visit);
  if (position.menu == 0) return;
  if (position.item == 0) {
    OpenDropDown(visit, position.menu, true);
  } else if (position.entry == 0 && EntryCount(visit, position.menu, position.item) > 0) {
    Select(visit, {position.menu, position.item, 1},
           MenuWidthOf(visit.setup, position.menu, position.item));
  } else if (auto result = RunMenuCommand(visit, position)) {
    TakeResult(loop, *result);
  }
}

bool IsMovementKey(char key) { return key == '2' || key == '4' || key == '6' || key == '8'; }

void MoveWithKeypad(Visit& visit, char key) {
  switch (key) {
    case '8':
      MoveUp(visit);
      break;
    case '2':
      MoveDown(visit);
      break;
    case '4':
      MoveSideways(visit, -1);
      break;
    case '6':
      MoveSideways(visit, +1);
      break;
  }
}

// Reads keys while they move through the menus or choose from them; any other key is left in
// CommandKey for the command loop.
void MenuKeyLoop(CommandLoop& loop) {
  while (true) {
    loop.CommandKey = ' ';
    char key = UpperCase(DoorReadMenuKey(loop.visit.door));
    loop.CommandKey = key;
    if (key == kEnter) {
      ChooseSelection(loop);
    } else if (key == kEscape) {
      loop.LeaveFlag = Close(loop.visit);
    } else if (IsMovementKey(key)) {
      MoveWithKeypad(loop.visit, key);
    } else {
      return;
    }
    // A command may have left a key of its own to run next.
    char left = loop.CommandKey;
    bool keeps_reading = left == kEnter || left == kEscape || IsMovementKey(left);
    if (!keeps_reading || loop.LeaveFlag || loop.redraw) return;
  }
}

int MenuOfLetter(char key) {
  switch (key) {
    case 'G':
      return 1;
    case 'B':
      return 2;
    case 'I':
      return 3;
    case 'H':
      return 4;
  }
  return 0;
}

void OpenMenuOfLetter(CommandLoop& loop, int menu) {
  Visit& visit = loop.visit;
  MenuSelection& position = Position(visit);
  if (position.entry > 0) {
    MenuKeyLoop(loop);  // with a box of entries open the letter is dropped
    return;
  }
  if (position.item > 0) {
    EraseDropDown(visit, position.menu, MenuWidthOf(visit.setup, position.menu, 0));
    OpenDropDown(visit, menu);
  } else {
    SelectTitle(visit, menu);
  }
  MenuKeyLoop(loop);
}

}  // namespace

void DrawMainMenu(const Visit& visit) {
  DoorClearScreen(visit.door);
  DrawTitleBar(visit.door);
  MoveCursor(visit.door, {1, 2});
  DoorWrite(visit.door, kCodedTextColour, kMenuBar);
  MoveCursor(visit.door, {1, 2});
  DrawStatusBar(visit);
}

void RedrawAfterCommand(Visit& visit) {
  DrawMainMenu(visit);
  WriteMessage(visit.door, "Waiting For Your Command  ");
  MoveCursor(visit.door, {1, 2});
  visit.MenuPosition = {};
  UpdateBestGamblers(visit);
}

void RunCommandLoop(Visit& visit) {
  WriteMessage(visit.door, "Waiting For Your Command                                ");
  CommandLoop loop(visit);
  while (!loop.LeaveFlag) {
    char key = loop.CommandKey;
    if (key == kEscape) {
      loop.LeaveFlag = true;
    } else if (loop.redraw) {
      RedrawAfterCommand(visit);
      loop.redraw = false;
      loop.CommandKey = 'G';
    } else if (int menu = MenuOfLetter(key); menu > 0) {
      OpenMenuOfLetter(loop, menu);
    } else if (auto result = RunKeyCommand(visit, key)) {
      TakeResult(loop, *result);
    } else {
      MenuKeyLoop(loop);
    }
  }
}

}  // namespace vtr

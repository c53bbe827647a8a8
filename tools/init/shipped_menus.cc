#include "init/shipped_menus.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/box_glyphs.h"
#include "common/chips.h"
#include "common/text.h"

namespace vtr {
namespace {

// The menus hang from the menu bar on row 2: a drop-down box under each title (its top border on
// row 3, one item a row from row 4), and under an item with entries a box one column to the right
// and one row down, overlapping the items below. The drawing code repairs exactly those cells when
// a box closes, so the geometry here and the box widths must agree with it.
constexpr int kMenuBarRow = 2;
constexpr char kSubmenuMarker = '\x10';  // a small triangle pointing right

// Texts carry their own colours: grey boxes with black text, a bright bar for the selection.
// A normal text ends on black, the colour the menu code erases with.
constexpr std::string_view kBoxInk = "\x1b[0;30;47m";
constexpr std::string_view kEndInk = "\x1b[0;34m";
constexpr std::string_view kSelectedInk = "\x1b[1;37;44m";
constexpr std::string_view kSelectedTitleInk = "\x1b[1;37;41m";

struct ShippedItem {
  std::string_view name;
  std::vector<std::string_view> entries;
  bool marked;  // has a box of entries, or opens a game list
};

struct ShippedMenu {
  std::string_view title;
  int title_column;  // where the title's blank margin starts on the bar
  int width;         // outer width of the drop-down box
  std::vector<ShippedItem> items;
};

std::vector<ShippedMenu> ShippedMenus() {
  return {
      {"Games",
       5,
       20,
       {{"Card Games",
         {kGameNames[kBlackJack], kGameNames[kHiLo], kGameNames[kSevenAndAHalf],
          kGameNames[kCardMatch]},
         true},
        {"Poker Games", {kGameNames[kPoker], kGameNames[kDrawPoker], kGameNames[kStudPoker]}, true},
        {kGameNames[kScratchLotto], {}, false},
        {"Machines", {kGameNames[kSlotMachine], kGameNames[kRoulette]}, true}}},
      {"Bank",
       20,
       16,
       {{"Deposit", {"Time", "Filepoints", "Kilobytes"}, true},
        {"Withdraw", {"Time", "Filepoints", "Kilobytes"}, true},
        {"Give", {"Time", "Filepoints", "Kilobytes"}, true},
        {"Convert", {"Time", "Filepoints", "Kilobytes", "Chips"}, true},
        {"Loan", {"Time", "Filepoints", "Kilobytes"}, true},
        {"Exchange", {"Time", "File Points", "Kilobytes"}, true}}},
      {"Info World",
       33,
       21,
       {{"Games", {}, false},
        {"Bank", {}, false},
        {"Today's Players", {}, false},
        {"High Scores", {}, false}}},
      {"Help",
       50,
       18,
       {{"Command Keys", {}, false}, {"About V.T.R.", {}, false}, {"Bank Help", {}, false}}},
  };
}

// The inside of a box line: a blank, the name, and the marker in the last but one column.
std::string Interior(std::string_view name, bool marked, int inner_width) {
  std::string line = FitText(" " + std::string(name), size_t(inner_width));
  if (marked) line[size_t(inner_width - 2)] = kSubmenuMarker;
  return line;
}

std::string NormalLine(const std::string& interior) {
  return std::string(kBoxInk) + kSingleLine.vertical + interior + kSingleLine.vertical +
         std::string(kEndInk);
}

// Drawn one column in, after the side frame; the menu code adds one more blank in the same colour.
std::string SelectedLine(const std::string& interior) {
  return std::string(kSelectedInk) + interior.substr(0, interior.size() - 1);
}

void FillTitle(SetupRecord& setup, int m, const ShippedMenu& menu, int items) {
  setup.MenuPos[m][0][0] = {uint8_t(menu.title_column), uint8_t(kMenuBarRow)};
  // On the bar the first letter is red, as on the bar itself.
  setup.MenuText[m][0][0] = std::string(kBoxInk) + " \x1b[31m" + menu.title[0] + "\x1b[30m" +
                            std::string(menu.title.substr(1)) + " " + std::string(kEndInk);
  setup.MenuHighlight[m][0][0] =
      std::string(kSelectedTitleInk) + " " + std::string(menu.title) + " ";
  setup.MenuCount[m][0][0] = uint8_t(items);
  setup.MenuWidth[m][0] = uint8_t(menu.width);
}

void FillEntries(SetupRecord& setup, int m, int i, const ShippedItem& item, const MenuPlace& place,
                 int box_width) {
  int k = int(item.entries.size());
  setup.MenuWidth[m][i] = uint8_t(box_width);
  for (int e = 1; e <= k; ++e) {
    std::string interior = Interior(item.entries[size_t(e - 1)], false, box_width - 2);
    setup.MenuPos[m][i][e] = {uint8_t(place.column + 1), uint8_t(place.row + 1 + e)};
    setup.MenuText[m][i][e] = NormalLine(interior);
    setup.MenuHighlight[m][i][e] = SelectedLine(interior);
    setup.MenuCount[m][i][e] = uint8_t(k);
  }
}

void FillMenu(SetupRecord& setup, int m, const ShippedMenu& menu) {
  int n = int(menu.items.size());
  FillTitle(setup, m, menu, n);
  for (int i = 1; i <= n; ++i) {
    const ShippedItem& item = menu.items[size_t(i - 1)];
    MenuPlace place{uint8_t(menu.title_column - 1), uint8_t(kMenuBarRow + 1 + i)};
    std::string interior = Interior(item.name, item.marked, menu.width - 2);
    setup.MenuPos[m][i][0] = place;
    setup.MenuText[m][i][0] = NormalLine(interior);
    setup.MenuHighlight[m][i][0] = SelectedLine(interior);
    setup.MenuCount[m][i][0] = uint8_t(n);
    if (!item.entries.empty()) FillEntries(setup, m, i, item, place, menu.width + 2);
  }
}

}  // namespace

void FillShippedMenus(SetupRecord& setup) {
  setup.MenuCount = {};
  setup.MenuPos = {};
  setup.MenuText = {};
  setup.MenuHighlight = {};
  setup.MenuWidth = {};
  std::vector<ShippedMenu> menus = ShippedMenus();
  for (size_t m = 0; m < menus.size(); ++m) FillMenu(setup, int(m), menus[m]);
}

}  // namespace vtr

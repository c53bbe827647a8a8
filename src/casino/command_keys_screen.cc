#include "casino/command_keys_screen.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/box_glyphs.h"
#include "common/text.h"
#include "door/input.h"
#include "door/output.h"
#include "platform/screen/ansi.h"
#include "platform/terminal/keys.h"
#include "screen/bars.h"
#include "screen/screen_text.h"

namespace vtr {
namespace {

constexpr int kFirstRow = 2;
constexpr int kLastRow = 24;
constexpr int kRows = kLastRow - kFirstRow + 1;
constexpr int kColumns = 80;

// Everything is drawn bright on red: each row starts with the whole colour, and then only the
// foreground changes, which keeps a row within one write.
enum Ink : uint8_t { kFrame, kCorner, kHeading, kName, kKey, kPrompt };
constexpr uint8_t kPaper = pc_colour::kRed;
constexpr std::array<Colour, 6> kInkColours = {{
    {pc_colour::kDarkGrey, kPaper, 0},      // frame
    {pc_colour::kWhite, kPaper, 0},         // corner
    {pc_colour::kLightCyan, kPaper, 0},     // heading
    {pc_colour::kYellow, kPaper, 0},        // name
    {pc_colour::kLightMagenta, kPaper, 0},  // key
    {pc_colour::kWhite, kPaper, 0},         // prompt
}};

struct Glyph {
  char character = ' ';
  Ink ink = kFrame;
};

// The screen is composed as cells first and then written row by row.
class Page final {
 public:
  void Put(Position at, std::string_view text, Ink ink) {
    for (char c : text) {
      if (at.column >= 1 && at.column <= kColumns && at.row >= kFirstRow && at.row <= kLastRow) {
        cells_[at.row - kFirstRow][at.column - 1] = {c, ink};
      }
      ++at.column;
    }
  }

  // A row as bytes: a colour sequence only where the ink of a visible character changes.
  std::string Row(int row) const {
    Ink current = kFrame;
    std::string bytes = ColourChange(std::nullopt, kInkColours[current]);
    for (const Glyph& glyph : cells_[row - kFirstRow]) {
      if (glyph.character != ' ' && glyph.ink != current) {
        bytes += ColourChange(kInkColours[current], kInkColours[glyph.ink]);
        current = glyph.ink;
      }
      bytes += glyph.character;
    }
    return bytes;
  }

 private:
  std::array<std::array<Glyph, kColumns>, kRows> cells_{};
};

// A box with a heading: its frame and the column of its key letters.
struct Box {
  Rect frame;
  int key_column;
};

void DrawHorizontal(Page& page, const Rect& frame, int row, char left, char right, Ink corner_ink) {
  page.Put({frame.left, row}, std::string(1, left), corner_ink);
  page.Put({frame.left + 1, row}, std::string(size_t(frame.width() - 2), kSingleLine.horizontal),
           kFrame);
  page.Put({frame.right, row}, std::string(1, right), corner_ink);
}

void DrawBox(Page& page, const Box& box, std::string_view heading) {
  const Rect& frame = box.frame;
  DrawHorizontal(page, frame, frame.top, kSingleLine.top_left, kSingleLine.top_right, kCorner);
  for (int row = frame.top + 1; row < frame.bottom; ++row) {
    page.Put({frame.left, row}, std::string(1, kSingleLine.vertical), kFrame);
    page.Put({frame.right, row}, std::string(1, kSingleLine.vertical), kFrame);
  }
  page.Put({frame.left + 2, frame.top + 1}, heading, kHeading);
  page.Put({box.key_column - 1, frame.top + 1}, "Key", kHeading);
  DrawHorizontal(page, frame, frame.top + 2, kSingleLine.left_tee, kSingleLine.right_tee, kFrame);
  DrawHorizontal(page, frame, frame.bottom, kSingleLine.bottom_left, kSingleLine.bottom_right,
                 kCorner);
}

// The commands of a box, one a row from the row under its heading; a blank key leaves a row free.
void ListCommands(Page& page, std::span<const Command> commands, const Box& box,
                  std::string_view keys) {
  int row = box.frame.top + 3;
  for (char key : keys) {
    if (key != ' ') {
      const Command* command = FindCommand(commands, key);
      page.Put({box.frame.left + 2, row}, command->name, kName);
      page.Put({box.key_column, row}, std::string(1, key), kKey);
    }
    ++row;
  }
}

void PutCentred(Page& page, int left, int right, int row, std::string_view text) {
  int width = right - left + 1;
  page.Put({left + (width - int(text.size())) / 2, row}, text, kPrompt);
}

Page ComposeCommandKeys(std::span<const Command> commands) {
  Page page;
  const Box bank{{1, 2, 29, 24}, 25};
  const Box games{{32, 2, 54, 18}, 50};
  const Box info{{56, 2, 80, 9}, 76};
  const Box help{{56, 12, 80, 18}, 76};
  DrawBox(page, bank, "Bank");
  ListCommands(page, commands, bank, "QRSTUV135790@#%^><=");
  DrawBox(page, games, "Games");
  ListCommands(page, commands, games, "CDEF JKL M OP");
  DrawBox(page, info, "Info World");
  ListCommands(page, commands, info, "WXYZ");
  DrawBox(page, help, "Help");
  ListCommands(page, commands, help, "!?$");
  PutCentred(page, 31, 80, 21, "Please Press Corresponding Command Key");
  PutCentred(page, 31, 80, 22, "OR");
  PutCentred(page, 31, 80, 23, "<ESC> To Exit");
  return page;
}

constexpr std::string_view kAcceptedKeys = "!#$%*013579?@CDEFJKLMNOPQRSTUVWXYZ^";
// The bank commands work on the menu screen: from here they only lead back to it.
constexpr std::string_view kBankKeys = "#%013579@QRSTUV^";

char ReadAcceptedKey(const Visit& visit) {
  while (true) {
    char key = UpperCase(DoorReadKey(visit.door));
    if (key == key::kEscape || kAcceptedKeys.find(key) != std::string_view::npos) return key;
  }
}

}  // namespace

CommandResult ShowCommandKeys(const Visit& visit, std::span<const Command> commands) {
  DoorClearScreen(visit.door);
  DrawTitleBar(visit.door);
  MoveCursor(visit.door, {1, 2});
  Page page = ComposeCommandKeys(commands);
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    MoveCursor(visit.door, {1, row});
    DoorWrite(visit.door, kCodedTextColour, page.Row(row));
  }
  MoveCursor(visit.door, {1, 2});

  char key = ReadAcceptedKey(visit);
  const Command* command = FindCommand(commands, key);
  // Esc, the bank commands (they work on the menu screen) and keys without a command of their
  // own go back to the menu screen; the other keys start their command from here.
  if (kBankKeys.find(key) != std::string_view::npos || key == key::kEscape || command == nullptr ||
      command->run == nullptr) {
    return CommandResult::RedrawMenu();
  }
  return CommandResult::RunKey(key);
}

}  // namespace vtr

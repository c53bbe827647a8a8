#include "setup/paths_editor.h"

#include <string>
#include <string_view>

#include "common/own_users.h"
#include "common/text.h"
#include "setup/fields.h"
#include "setup/screen_images.h"

namespace vtr {

namespace {

constexpr int kPathColumn = 29;
constexpr int kFirstPathRow = 5;
// The keys of the paths in the order of their rows from row 5 on.
constexpr std::string_view kPathKeys = "UR1234";
constexpr int kBoardColumn = 3;
constexpr int kBoardRow = 13;
constexpr size_t kBoardWidth = 76;
constexpr uint8_t kPathColour = pc_colour::kMagenta;  // on the screen's light grey

// Returns a reference so that ReadPath changes the record itself. Key 3 has index 4, which is row
// 9 and DropFilePath[2].
std::string& PathOfRow(SetupRecord& setup, int index) {
  switch (index) {
    case 0:
      return setup.BbsUserPath;
    case 1:
      return setup.BbsConfigPath;
    default:
      return setup.DropFilePath[index - 2];
  }
}

// Which kind of board the paths make, on row 13 below the paths (nothing without the files).
void ShowBoardKind(const SetupSession& session) {
  if (session.files == nullptr) return;
  BoardReading board = ReadBoardKind(*session.files, session.folder, session.setup.BbsUserPath,
                                     session.setup.BbsConfigPath);
  std::string text = "Board: ";
  if (board.kind == BoardKind::kOwnUsers) {
    text += "the door keeps its own users; callers come from the drop files";
  } else if (!board.damage.empty()) {
    text += "the door's own configuration, cut short: no visit is taken";
  } else if (board.own) {
    text += "BBS user file (the door's own configuration is for " + board.own->user_file + ")";
  } else {
    text += "the BBS's own user file and configuration";
  }
  session.screen.SetTextColour(pc_colour::kBlue);
  session.screen.GoTo({kBoardColumn, kBoardRow});
  session.screen.Write(FitText(text, kBoardWidth));
  // The paths' own colour again: the path fields are blanked, echoed and shown in it.
  session.screen.SetTextColour(kPathColour);
  session.screen.GoTo({1, 1});
}

void ShowPaths(const SetupSession& session) {
  session.screen.SetBackground(pc_colour::kLightGrey);
  session.screen.Clear();
  DrawCrunchedScreen(PathsScreen(), session.screen.cells());
  session.screen.SetTextColour(kPathColour);
  for (int index = 0; index < static_cast<int>(kPathKeys.size()); ++index) {
    session.screen.GoTo({kPathColumn, kFirstPathRow + index});
    session.screen.Write(PathOfRow(session.setup, index));
  }
  session.screen.GoTo({1, 1});
  ShowBoardKind(session);
}

}  // namespace

void RunPathsEditor(const SetupSession& session) {
  ShowPaths(session);
  for (;;) {
    uint8_t key = ReadUpperKey(session.keys);
    if (key == key::kEscape) return;
    if (size_t index = kPathKeys.find(static_cast<char>(key)); index != kPathKeys.npos) {
      int row = kFirstPathRow + static_cast<int>(index);
      ReadPath(session, row, PathOfRow(session.setup, static_cast<int>(index)));
      if (index < 2) ShowBoardKind(session);
    }
  }
}

}  // namespace vtr

#include "setup/own_users_editor.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "common/text.h"
#include "setup/fields.h"
#include "setup/screen_images.h"
#include "setup/selection.h"

namespace vtr {

namespace {

constexpr Position kNewUsersField = {62, 3};
constexpr int kFirstBandRow = 10;
// Kilobytes, minutes and file points, with their column keys.
constexpr std::array<int, 3> kValueColumn = {28, 44, 60};
constexpr std::string_view kColumnKeys = "KMF";
constexpr std::string_view kRowKeys = "N1234567";
constexpr uint8_t kNewUsersKey = 'N';
constexpr int kDigits = 5;
// A band whose levels differ is marked past its value, in the colour of the keys.
constexpr int kUnevenMarkOffset = 6;
constexpr uint8_t kValueColour = pc_colour::kMagenta;
constexpr uint8_t kUnevenMarkColour = pc_colour::kRed;
// The notice box, where a board with a BBS user file is told what the screen is for.
constexpr int kNoticeColumn = 4;
constexpr int kNoticeRow = 20;
constexpr size_t kNoticeWidth = 76;

LevelTable& TableOf(OwnUsersEdit& edit, size_t column) {
  switch (column) {
    case 0:
      return edit.DailyKbLimit;
    case 1:
      return edit.allowances.DailyMinutes;
    default:
      return edit.allowances.DailyFilePoints;
  }
}

Position CellOf(size_t band, size_t column) {
  return {kValueColumn[column], kFirstBandRow + static_cast<int>(band)};
}

// A band's value and, when its levels differ, the mark; the cursor then goes home.
void ShowBand(const SetupSession& session, OwnUsersEdit& edit, size_t band, size_t column) {
  const BandValue shown = ValueOfBand(TableOf(edit, column), kLevelBands[band]);
  const Position at = CellOf(band, column);
  session.screen.SetTextColour(kValueColour);
  ShowNumber(session, at, shown.value);
  session.screen.SetTextColour(kUnevenMarkColour);
  session.screen.GoTo({at.column + kUnevenMarkOffset, at.row});
  session.screen.Write(shown.uneven ? "*" : " ");
  session.screen.SetTextColour(kValueColour);
  session.screen.GoTo({1, 1});
}

void ShowOwnUsers(const SetupSession& session, OwnUsersEdit& edit) {
  DrawCrunchedScreen(OwnScreen(), session.screen.cells());
  session.screen.SetBackground(pc_colour::kLightGrey);
  session.screen.SetTextColour(kValueColour);
  WriteNumber(session, kNewUsersField, edit.NewUserFilePoints);
  for (size_t band = 0; band < kLevelBands.size(); ++band) {
    for (size_t column = 0; column < kValueColumn.size(); ++column) {
      ShowBand(session, edit, band, column);
    }
  }
  session.screen.GoTo({1, 1});
}

// One band's cell: a value taken is written into every level of the band. Gives the key that
// ended the field.
uint8_t EditBand(const SetupSession& session, OwnUsersEdit& edit, size_t band, size_t column) {
  session.screen.SetTextColour(kValueColour);
  const NumberInput input = ReadNumber(session, CellOf(band, column), kDigits);
  if (input.InputValue >= 0) {
    int16_t value = 0;
    StoreNumber(input.InputValue, value);
    SetBand(TableOf(edit, column), kLevelBands[band], value);
  }
  ShowBand(session, edit, band, column);
  return input.LastKey;
}

// Why the paths make no board of the door's own users, in a line of the notice.
std::string WhyNotOwnUsers(const SetupSession& session) {
  if (session.files == nullptr) return "SETUP.VTR's paths name a BBS user file.";
  const BoardReading board = ReadBoardKind(*session.files, session.folder,
                                           session.setup.BbsUserPath, session.setup.BbsConfigPath);
  if (!board.damage.empty()) return "The door's own configuration file is cut short: see to it.";
  if (!board.mismatch.empty()) {
    return "The door's own configuration is kept with another user file than U names.";
  }
  return "SETUP.VTR's paths name a BBS user file and its configuration.";
}

// On a board that is not one of the door's own users: what the screen is for, and nothing else.
void ShowNotForThisBoard(const SetupSession& session) {
  const std::array<std::string, 3> lines = {
      "For boards whose users the door keeps (vantorra-init --own-users).", WhyNotOwnUsers(session),
      "Nothing here applies, and nothing changes. Esc returns."};
  DrawCrunchedScreen(OwnScreen(), session.screen.cells());
  session.screen.SetBackground(pc_colour::kLightGrey);
  session.screen.SetTextColour(pc_colour::kBlue);
  for (size_t i = 0; i < lines.size(); ++i) {
    session.screen.GoTo({kNoticeColumn, kNoticeRow + static_cast<int>(i)});
    session.screen.Write(FitText(lines[i], kNoticeWidth));
  }
  session.screen.GoTo({1, 1});
}

// The session's edit of the folder's own configuration, read when first needed and read again
// when SETUP.VTR's paths now name another configuration file.
OwnUsersEdit* SessionEdit(const SetupSession& session, std::optional<OwnUsersEdit>& kept) {
  if (session.files == nullptr) return nullptr;
  if (kept && kept->config_path == session.setup.BbsConfigPath) {
    // Still the board's own configuration only while the paths make one.
    const std::optional<OwnUsersEdit> now = StartOwnUsersEdit(
        *session.files, session.folder, session.setup.BbsUserPath, session.setup.BbsConfigPath);
    if (now) return &*kept;
  }
  kept = StartOwnUsersEdit(*session.files, session.folder, session.setup.BbsUserPath,
                           session.setup.BbsConfigPath);
  return kept ? &*kept : nullptr;
}

}  // namespace

void RunOwnUsersEditor(const SetupSession& session) {
  std::optional<OwnUsersEdit> local;
  OwnUsersEdit* edit = SessionEdit(session, session.own_users ? *session.own_users : local);
  if (edit == nullptr) {
    ShowNotForThisBoard(session);
    ReadOneOf(session, std::string_view("\x1b", 1));
    return;
  }
  ShowOwnUsers(session, *edit);
  for (;;) {
    session.screen.SetTextColour(kValueColour);
    std::optional<Selection> selection = ReadSelection(session, kColumnKeys, kRowKeys);
    if (!selection) return;
    if (selection->row_key == kNewUsersKey) {
      EditNumber(session, kNewUsersField, kDigits, edit->NewUserFilePoints);
      continue;
    }
    const auto band = static_cast<size_t>(selection->row_key - '1');
    if (selection->column_key) {
      EditBand(session, *edit, band, kColumnKeys.find(static_cast<char>(*selection->column_key)));
      continue;
    }
    for (size_t column = 0; column < kValueColumn.size(); ++column) {
      if (EditBand(session, *edit, band, column) == key::kEscape) break;
    }
  }
}

}  // namespace vtr

/*
 * Shows the main menu and runs the editor for each key until X saves successfully. The editors
 * change the one session they share, so edits outlast both a return to the menu and a failed save.
 * Each round repaints the whole screen, because an editor leaves its own image there.
 */
#include "setup/main_menu.h"

#include <algorithm>

#include "setup/bank_editor.h"
#include "setup/exchange_editor.h"
#include "setup/games_editor.h"
#include "setup/own_users_editor.h"
#include "setup/paths_editor.h"
#include "setup/screen_images.h"
#include "setup/selection.h"

namespace vtr {

namespace {

// Inside the notice box, and on the shaded row under it.
constexpr int kNoticeRow = 21;
constexpr int kNoticeColumn = 7;
constexpr int kNoticeWidth = 67;
// From column 2, 78 characters end at column 79.
constexpr int kReasonRow = 23;
constexpr int kReasonWidth = 78;

void ShowMainMenu(const SetupSession& session) {
  session.screen.SetBackground(pc_colour::kBlack);
  session.screen.Clear();
  DrawCrunchedScreen(MainScreen(), session.screen.cells());
  session.screen.GoTo({1, 1});
}

// Cuts the text to `width` first, so the blank count cannot go negative. An odd blank goes to the
// right: 5 characters in a width of 10 get 2 blanks before and 3 after. The padding also covers
// whatever the row held.
void WriteCentred(LocalScreen& screen, Position at, int width, std::string text) {
  text.resize(std::min<size_t>(text.size(), width));
  const int blanks = width - static_cast<int>(text.size());
  screen.GoTo(at);
  screen.Write(std::string(blanks / 2, ' ') + text + std::string(blanks - blanks / 2, ' '));
}

// The failed save in place of the notice: that nothing is saved and what to do, and why.
void ShowFailedSave(LocalScreen& screen, const std::string& reason) {
  screen.SetBackground(pc_colour::kRed);
  screen.SetTextColour(pc_colour::kWhite);
  WriteCentred(screen, {kNoticeColumn, kNoticeRow}, kNoticeWidth,
               "NOT SAVED. X tries again; Ctrl-C leaves without saving.");
  WriteCentred(screen, {2, kReasonRow}, kReasonWidth, reason);
  screen.GoTo({1, 1});
}

}  // namespace

void RunMainMenu(SetupSession& session) {
  // This save always succeeds, so the first X returns.
  RunMainMenu(session, [] { return Status(); });
}

void RunMainMenu(SetupSession& session, const SaveSetup& save) {
  // Starts as a success and changes only on X, so a failure notice comes back after each editor
  // until a later save succeeds.
  Status saved;
  for (;;) {
    ShowMainMenu(session);
    // Must follow ShowMainMenu, whose clearing and repainting would wipe the notice.
    if (!saved.ok()) ShowFailedSave(session.screen, saved.problem());
    switch (ReadOneOf(session, "BEGOPX")) {
      case 'B':
        RunBankEditor(session);
        break;
      case 'E':
        RunExchangeEditor(session);
        break;
      case 'G':
        RunGamesEditor(session);
        break;
      case 'O':
        RunOwnUsersEditor(session);
        break;
      case 'P':
        RunPathsEditor(session);
        break;
      default:  // X
        saved = save();
        if (saved.ok()) return;
    }
  }
}

}  // namespace vtr

#include "setup/main_menu.h"

#include "setup/bank_editor.h"
#include "setup/exchange_editor.h"
#include "setup/games_editor.h"
#include "setup/paths_editor.h"
#include "setup/screen_images.h"
#include "setup/selection.h"

namespace vtr {

namespace {

void ShowMainMenu(SetupSession& session) {
  session.screen.SetBackground(pc_colour::kBlack);
  session.screen.Clear();
  DrawCrunchedScreen(MainScreen(), session.screen.cells());
  session.screen.GoTo(1, 1);
}

}  // namespace

void RunMainMenu(SetupSession& session) {
  for (;;) {
    ShowMainMenu(session);
    switch (ReadOneOf(session, "BEGPX")) {
      case 'B':
        RunBankEditor(session);
        break;
      case 'E':
        RunExchangeEditor(session);
        break;
      case 'G':
        RunGamesEditor(session);
        break;
      case 'P':
        RunPathsEditor(session);
        break;
      default:
        return;  // X
    }
  }
}

}  // namespace vtr

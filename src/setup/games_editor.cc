#include "setup/games_editor.h"

#include <array>

#include "setup/fields.h"
#include "setup/screen_images.h"
#include "setup/selection.h"

namespace vtr {

namespace {

constexpr int kFirstGameRow = 9;  // Black Jack; the games follow in their order
constexpr ByColour<int> kWinningsColumn = {22, 33, 48};
constexpr int kPlaysColumn = 66;
constexpr int kWinningsDigits = 5;
constexpr int kPlaysDigits = 3;
constexpr uint8_t kPlaysKey = 'A';
constexpr std::string_view kColumnKeys = "MFKA";
constexpr std::string_view kWinningsKeys = "MFK";  // by colour
// The game keys in game order: B Black Jack, H Hi-Lo, 7 Seven and a half ... R Roulette.
constexpr std::string_view kGameKeys = "BH7CPDULSR";
static_assert(kGameKeys.size() == kGames, "one key for each game");

// No letter stands for two things on the screen: the game keys differ from each other and from
// the column keys.
constexpr bool KeysDistinct(std::string_view rows, std::string_view columns) {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (columns.find(rows[i]) != std::string_view::npos) return false;
    if (rows.find(rows[i], i + 1) != std::string_view::npos) return false;
  }
  return true;
}
static_assert(KeysDistinct(kGameKeys, kColumnKeys), "each key picks one row or one column");

int RowOf(int game) { return kFirstGameRow + game; }

void ShowGames(const SetupSession& session) {
  DrawCrunchedScreen(GamesScreen(), session.screen.cells());
  session.screen.SetBackground(pc_colour::kLightGrey);
  session.screen.SetTextColour(pc_colour::kMagenta);
  for (int game = 0; game < kGames; ++game) {
    for (int colour = 0; colour < kColours; ++colour) {
      WriteNumber(session, {kWinningsColumn[colour], RowOf(game)},
                  session.setup.MaxWinnings[game][colour]);
    }
    WriteNumber(session, {kPlaysColumn, RowOf(game)}, session.setup.MaxPlays[game]);
  }
  session.screen.GoTo({1, 1});
}

uint8_t EditWinnings(const SetupSession& session, int game, int colour) {
  return EditNumber(session, {kWinningsColumn[colour], RowOf(game)}, kWinningsDigits,
                    session.setup.MaxWinnings[game][colour]);
}

void EditPlays(const SetupSession& session, int game) {
  EditNumber(session, {kPlaysColumn, RowOf(game)}, kPlaysDigits, session.setup.MaxPlays[game],
             kPlaysDigits);
}

// Minutes, File Points, K-Bytes, then the plays; a field ended with Esc stops the row.
void EditGameRow(const SetupSession& session, int game) {
  for (int colour = 0; colour < kColours; ++colour) {
    if (EditWinnings(session, game, colour) == key::kEscape) return;
  }
  EditPlays(session, game);
}

}  // namespace

void RunGamesEditor(SetupSession& session) {
  ShowGames(session);
  for (;;) {
    session.screen.SetTextColour(pc_colour::kMagenta);
    std::optional<Selection> selection = ReadSelection(session, kColumnKeys, kGameKeys);
    if (!selection) return;
    // The search cannot miss, as ReadSelection returns only row keys from kGameKeys: H gives game
    // 1, on row 10.
    int game = static_cast<int>(kGameKeys.find(static_cast<char>(selection->row_key)));
    if (!selection->column_key) {
      EditGameRow(session, game);
    } else if (*selection->column_key == kPlaysKey) {
      EditPlays(session, game);
    } else {
      // M, F or K is left here; K gives colour 2, in column 48.
      int colour = static_cast<int>(kWinningsKeys.find(static_cast<char>(*selection->column_key)));
      EditWinnings(session, game, colour);
    }
  }
}

}  // namespace vtr

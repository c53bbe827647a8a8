#pragma once

#include "setup/setup_session.h"

namespace vtr {

// The Games screen: per game the daily winnings caps in the three colours and the plays allowed.
// A column key (M, F, K or A) and then a game key edit one cell; a game key alone edits the row.
// Esc returns.
void RunGamesEditor(SetupSession& session);

}  // namespace vtr

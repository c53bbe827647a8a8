#pragma once

#include "setup/setup_session.h"

namespace vtr {

// The Exchange screen: the most that may be exchanged per credit kind (key E) and the six
// exchange rates, two per row (keys M, F and K). Every field of the chosen row is visited in
// turn. Esc returns.
void RunExchangeEditor(SetupSession& session);

}  // namespace vtr

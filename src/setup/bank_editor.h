#pragma once

#include "setup/setup_session.h"

namespace vtr {

// The Bank screen: the bank's limits per credit kind, the interest rates, the birthday gift and
// the chip rates. A column key (M, F or K) and then a row key edit one cell; a row key alone
// edits the row. Esc returns.
void RunBankEditor(SetupSession& session);

}  // namespace vtr

#pragma once

#include "setup/crunched_screen.h"

namespace vtr {

// The setup program's five screens as crunched images, painted from the top-left cell. They are
// built from src/setup/screens/*.screen by vantorra-crunch (tools/crunch) into screen_images.cc.
CrunchedScreen MainScreen();
CrunchedScreen GamesScreen();
CrunchedScreen BankScreen();
CrunchedScreen PathsScreen();
CrunchedScreen ExchangeScreen();

}  // namespace vtr

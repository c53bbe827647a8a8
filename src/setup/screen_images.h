#pragma once

#include "setup/crunched_screen.h"

namespace vtr {

// The setup program's six screens as crunched images, painted from the top-left cell. They are
// built from src/setup/screens/*.screen by vantorra-crunch (tools/crunch) into screen_images.cc.
CrunchedScreen MainScreen();
// The editor of the door's own users' configuration.
CrunchedScreen OwnScreen();
CrunchedScreen GamesScreen();
CrunchedScreen BankScreen();
CrunchedScreen PathsScreen();
CrunchedScreen ExchangeScreen();

}  // namespace vtr

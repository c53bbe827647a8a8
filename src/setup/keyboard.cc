/*
 * Reduces key presses to single ordinary codes; Ctrl-C leaves as an exception, so the waiting
 * loops need no case for it.
 */
#include "setup/keyboard.h"

#include "common/text.h"

namespace vtr {

uint8_t ReadKeyCode(Keyboard& keys) {
  for (;;) {
    Key key = keys.ReadKey();
    if (key.code == key::kCtrlC) throw SessionAbandoned("interrupted", kInterruptedExit);
    if (!key.extended()) return key.code;
  }
}

uint8_t ReadUpperKey(Keyboard& keys) {
  return static_cast<uint8_t>(UpperCase(static_cast<char>(ReadKeyCode(keys))));
}

}  // namespace vtr

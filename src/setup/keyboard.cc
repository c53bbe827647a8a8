#include "setup/keyboard.h"

#include <string_view>

#include "common/text.h"

namespace vtr {

uint8_t ReadKeyCode(Keyboard& keys) {
  for (;;) {
    Key key = keys.ReadKey();
    if (key.code == kInterruptKey) throw SessionAbandoned("interrupted", kInterruptedExit);
    if (!key.extended()) return key.code;
  }
}

uint8_t ReadUpperKey(Keyboard& keys) {
  char code = static_cast<char>(ReadKeyCode(keys));
  return static_cast<uint8_t>(UpperCase(std::string_view(&code, 1))[0]);
}

}  // namespace vtr

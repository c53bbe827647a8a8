#include "games/wheel/wheel_prompt.h"

#include "screen/screen_text.h"

namespace vtr {

void WriteKeyBar(Door& door, std::string_view bar) {
  const uint8_t blue = kMessageColour.background;
  WriteAt(door, blue, blue, kMessageColumn, kMessageRow, bar);
}

}  // namespace vtr

#include "games/wheel/wheel_prompt.h"

#include "screen/screen_text.h"

namespace vtr {

void WriteKeyBar(Door& door, std::string_view bar) {
  constexpr uint8_t kBlue = 1;
  WriteAt(door, kBlue, kBlue, kMessageColumn, kMessageRow, bar);
}

}  // namespace vtr

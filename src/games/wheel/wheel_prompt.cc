/*
 * Writes key bars and win announcements on the message line and turns chip keys into colours.
 */
#include "games/wheel/wheel_prompt.h"

#include "door/output.h"
#include "games/wheel/wheel_board.h"
#include "screen/message_line.h"
#include "screen/screen_text.h"

namespace vtr {

void WriteKeyBar(Door& door, std::string_view bar) {
  WriteAt(door, kMessagePlace, kBluePromptColour, bar);
}

void AnnounceWin(Door& door, std::string_view message, std::string_view choice) {
  WriteMessage(door, message);
  // Written without a position, so it continues where the message ended.
  DoorWrite(door, Colour{kWhiteInk, kMessageColour.background, 0}, choice);
  ParkAndWait(door);
}

ChipColour ColourOfChipKey(char key) {
  switch (key) {
    case 'R':
      return kRed;
    case 'B':
      return kBlue;
    // Any key other than R and B counts as green, so callers must restrict the keys beforehand.
    default:
      return kGreen;
  }
}

}  // namespace vtr

#include "casino/leaving.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "common/clamp.h"
#include "door/door.h"
#include "screen/screen_text.h"
#include "visit/data_files.h"

namespace vtr {

namespace {

constexpr int64_t kMaxCredit = 32767;

// The credits a colour's chips buy back; the chips that make no whole credit are lost. A colour
// whose rate is 0 cannot be divided: it buys nothing and its chips (normally none, since such
// chips cannot be bought) stay in hand.
int64_t TakeCredits(Visit& visit, ChipColour colour) {
  const uint8_t rate = visit.setup.ChipRate[colour];
  if (rate == 0) return 0;
  const int64_t credits = visit.ChipsInHand[colour] / rate;
  visit.ChipsInHand[colour] = 0;
  return credits;
}

// A BBS credit field holds a signed 16-bit count; a sum above 32766 is taken as 32767.
int16_t AddCredit(int16_t credit, int64_t amount) {
  const int64_t sum = int64_t{credit} + amount;
  if (sum > kMaxCredit - 1) return static_cast<int16_t>(kMaxCredit);
  return ClampToI16(sum);
}

// Kilobytes won back lower the day's downloads, never below 0; what the gambler may still
// download today grows by exactly what the downloads lost.
void GiveBackKilobytes(Visit& visit, int64_t kilobytes) {
  const uint16_t before = visit.user.DownloadedKbToday;
  const uint16_t after = ClampToU16(int64_t{before} - kilobytes);
  visit.user.DownloadedKbToday = after;
  visit.KbLeftToday += static_cast<int32_t>(int64_t{before} - after);
}

}  // namespace

CommandResult ConvertChips(Visit& visit) {
  Door& door = visit.door;
  WriteAt(door, 14, 1, kMessageColumn, kMessageRow, "Please Wait Converting Chips         ");
  visit.user.TimeLeft = AddCredit(visit.user.TimeLeft, TakeCredits(visit, kRed));
  // From now on the door's time limit is the BBS time left.
  door.state.MinutesLeft = visit.user.TimeLeft;
  visit.user.FilePoints = AddCredit(visit.user.FilePoints, TakeCredits(visit, kBlue));
  GiveBackKilobytes(visit, TakeCredits(visit, kGreen));
  ParkCursor(door);
  DoorDelay(door, std::chrono::milliseconds(1000));
  WriteAt(door, 14, 1, kMessageColumn, kMessageRow, "Waiting For Your Command             ");
  ParkCursor(door);
  return CommandResult::MenuAsItWas();
}

void LeaveCasino(Visit& visit) {
  ConvertChips(visit);
  WriteGamblerRecord(visit);
  WriteBbsUserRecord(visit);
}

}  // namespace vtr

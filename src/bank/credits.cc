#include "bank/credits.h"

#include <algorithm>

#include "common/clamp.h"

namespace vtr {

namespace {

int16_t& CreditField(Visit& visit, ChipColour colour) {
  return colour == kRed ? visit.user.TimeLeft : visit.user.FilePoints;
}

int16_t CreditField(const Visit& visit, ChipColour colour) {
  return colour == kRed ? visit.user.TimeLeft : visit.user.FilePoints;
}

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

}  // namespace

int32_t CreditOf(const Visit& visit, ChipColour colour) {
  if (colour == kGreen) return visit.KbLeftToday;
  return CreditField(visit, colour);
}

void TakeCredit(Visit& visit, ChipColour colour, int32_t amount) {
  if (colour == kGreen) {
    const int64_t downloaded = int64_t{visit.user.DownloadedKbToday} + amount;
    visit.user.DownloadedKbToday = ClampToU16(downloaded);
    visit.KbLeftToday -= amount;
    return;
  }
  int16_t& credit = CreditField(visit, colour);
  credit = ClampToI16(int64_t{credit} - amount);
}

int32_t CreditRoom(const Visit& visit, ChipColour colour) {
  if (colour == kGreen) return visit.user.DownloadedKbToday;
  return RoomUnder(kMaxCredit, CreditField(visit, colour));
}

void GiveCredit(Visit& visit, ChipColour colour, int64_t amount) {
  if (colour == kGreen) {
    const uint16_t before = visit.user.DownloadedKbToday;
    const uint16_t after = ClampToU16(int64_t{before} - amount);
    visit.user.DownloadedKbToday = after;
    visit.KbLeftToday += static_cast<int32_t>(int64_t{before} - after);
    return;
  }
  int16_t& credit = CreditField(visit, colour);
  const int64_t sum = int64_t{credit} + amount;
  credit = ClampToI16(std::min<int64_t>(sum, kMaxCredit));
}

std::string_view CreditRoomRefusal(ChipColour colour) {
  if (colour == kGreen) return "Sorry Your Amount Exceeds Today's Downloads";
  return "Sorry Your BBS Account Can Not Take More   ";
}

void ReturnChipsToCredits(Visit& visit) {
  // Minutes and file points stop at 32767; kilobytes won back lower the day's downloads.
  GiveCredit(visit, kRed, TakeCredits(visit, kRed));
  // From now on the door's time limit is the BBS time left.
  visit.door.time.MinutesLeft = visit.user.TimeLeft;
  GiveCredit(visit, kBlue, TakeCredits(visit, kBlue));
  GiveCredit(visit, kGreen, TakeCredits(visit, kGreen));
}

BbsUserRecord UserWithChipsReturned(Visit& visit) {
  const BbsUserRecord user = visit.user;
  const ByColour<int32_t> chips = visit.ChipsInHand;
  const int32_t kilobytes_left = visit.KbLeftToday;
  const int16_t minutes_left = visit.door.time.MinutesLeft;
  ReturnChipsToCredits(visit);
  BbsUserRecord returned = visit.user;
  visit.user = user;
  visit.ChipsInHand = chips;
  visit.KbLeftToday = kilobytes_left;
  visit.door.time.MinutesLeft = minutes_left;
  return returned;
}

int32_t RoomUnder(int32_t ceiling, int32_t holding) { return std::max(0, ceiling - holding); }

}  // namespace vtr

#include "casino/greeting.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string_view>

#include "common/clamp.h"
#include "door/door.h"
#include "screen/screen_text.h"

namespace vtr {

namespace {

using std::chrono::milliseconds;

// The date's month and day with the separator after them: "MM-DD-".
constexpr size_t kMonthAndDay = 6;

void Say(const Visit& visit, uint8_t foreground, std::string_view text, milliseconds wait) {
  WriteAt(visit.door, kMessagePlace, Colour{foreground, pc_colour::kBlue, 0}, text);
  ParkCursor(visit.door);
  DoorDelay(visit.door, wait);
}

// An account holds 0-65535: a credit that would carry it further stops there.
uint16_t CreditAccount(uint16_t account, int64_t credit) {
  return ClampToU16(int64_t{account} + credit);
}

bool GiveBirthdayGift(Visit& visit) {
  const std::string_view today =
      std::string_view(visit.door.time.start_date).substr(0, kMonthAndDay);
  const std::string_view birthday = std::string_view(visit.user.Birthday).substr(0, kMonthAndDay);
  GamblerRecord& gambler = visit.gambler;
  if (today != birthday) {
    gambler.BirthdayGiftGiven = 0;
    return false;
  }
  if (gambler.BirthdayGiftGiven != 0) return false;
  gambler.BirthdayGiftGiven = 1;
  for (int colour = 0; colour < kColours; ++colour) {
    gambler.Account[colour] =
        CreditAccount(gambler.Account[colour], visit.setup.BirthdayGift[colour]);
  }
  return true;
}

// The rate is a whole multiplier per month, not a percentage.
bool PayInterest(Visit& visit, int month) {
  GamblerRecord& gambler = visit.gambler;
  if (month <= gambler.LastMonth) {
    // The same month, or a smaller month number after the turn of the year: nothing is paid.
    gambler.LastMonth = static_cast<uint16_t>(month);
    return false;
  }
  const int64_t months = month - gambler.LastMonth;
  for (int colour = 0; colour < kColours; ++colour) {
    const int64_t account = gambler.Account[colour];
    gambler.Account[colour] =
        CreditAccount(gambler.Account[colour], months * visit.setup.InterestRate[colour] * account);
  }
  gambler.LastMonth = static_cast<uint16_t>(month);
  return true;
}

}  // namespace

LoginGifts GiveLoginGifts(Visit& visit) {
  LoginGifts gifts;
  gifts.birthday_gift = GiveBirthdayGift(visit);
  gifts.interest = PayInterest(visit, visit.door.clock.Now().month);
  return gifts;
}

void GreetGambler(Visit& visit) {
  Say(visit, pc_colour::kLightCyan, "Please Activate Your Num Lock", milliseconds(1000));
  Say(visit, pc_colour::kLightGreen, "Use The Numeric Keypad To Move Around And Esc To Exit",
      milliseconds(1000));
  if (!visit.login_gifts) visit.login_gifts = GiveLoginGifts(visit);
  if (visit.login_gifts->birthday_gift) {
    Say(visit, pc_colour::kLightRed, "HAPPY BIRTHDAY ... The SysOp Has Given You A Small Gift",
        milliseconds(1500));
  }
  if (visit.login_gifts->interest) {
    Say(visit, pc_colour::kLightRed, "You Just Received Some Interest From Your SysOp        ",
        milliseconds(1500));
  }
  visit.login_gifts = LoginGifts{};  // told
}

}  // namespace vtr

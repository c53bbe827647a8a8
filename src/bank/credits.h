#pragma once

#include <cstdint>
#include <string_view>

#include "common/chips.h"
#include "visit/visit.h"

namespace vtr {

// The BBS credit behind each chip colour: Time is BbsUserRecord.TimeLeft, File Points
// BbsUserRecord.FilePoints, Kilobytes the visit's KbLeftToday together with
// BbsUserRecord.DownloadedKbToday.

// Minutes and file points are signed 16-bit fields of the BBS user record.
inline constexpr int32_t kMaxCredit = 32767;
// An account holding is an unsigned 16-bit field of the gambler record.
inline constexpr int32_t kMaxHolding = 65535;

// What the caller may move into the bank: the minutes or file points, or the kilobytes left to
// download today.
int32_t CreditOf(const Visit& visit, ChipColour colour);
// Moves `amount` (no more than CreditOf) out of the credit; kilobytes count as downloaded.
void TakeCredit(Visit& visit, ChipColour colour, int32_t amount);
// The most the credit can take back in full: minutes and file points up to 32767, kilobytes no
// more than were downloaded today.
int32_t CreditRoom(const Visit& visit, ChipColour colour);
// Adds `amount` to the credit as far as it can take it: minutes and file points stop at 32767;
// kilobytes lower today's downloads, never below 0, and KbLeftToday grows by exactly what the
// downloads lost.
void GiveCredit(Visit& visit, ChipColour colour, int64_t amount);
// Chips in hand back into BBS credits, the chips that make no whole credit lost; from then on the
// door's time limit is the BBS time left.
void ReturnChipsToCredits(Visit& visit);
// The BBS user record as it would be if the chips in hand went back into credits now; the visit
// itself is left as it is.
BbsUserRecord UserWithChipsReturned(Visit& visit);
// The answer to an amount that the credit could not take back in full.
std::string_view CreditRoomRefusal(ChipColour colour);

// The room an account has left under a ceiling (0 when the holding already reaches it).
int32_t RoomUnder(int32_t ceiling, int32_t holding);

}  // namespace vtr

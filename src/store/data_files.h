#pragma once

#include <cstdint>
#include <functional>

#include "common/chips.h"
#include "store/commit.h"
#include "visit/visit.h"

namespace vtr {

inline constexpr const char* kSetupFileName = "SETUP.VTR";
inline constexpr const char* kGamblersFileName = "GAMBLERS.VTR";
inline constexpr const char* kBestGamblersFileName = "BESTGAMB.VTR";
inline constexpr const char* kTodayFileName = "TGAMBLER.VTR";

// Start of the door: loads SETUP.VTR into the visit, creates the gambler files that are missing
// and starts a new today's list on a new weekday.
void OpenCasinoFiles(Visit& visit);
// Each colour's best total of the day goes to BESTGAMB.VTR when the current gambler beats it. The
// table is read and written under a record lock, so that a best of another node is never lost.
void UpdateBestGamblers(const Visit& visit);
BestGamblersRecord ReadBestGamblers(const Visit& visit);

// Every write below happens under a record lock (other nodes keep out of the record for that one
// operation) and reaches the disk before it returns; the disk is waited for after the lock is
// released. A write that fails leaves the file as it was.

// A new gambler's record appended at the true end of GAMBLERS.VTR (however many records other
// nodes have added since the search); sets GamblerIndex. When another node has added a record of
// the same name since the search, that record becomes the visit's instead and nothing is
// appended: the result is false.
bool AppendGamblerRecord(Visit& visit);

// The visit's own two records, the gambler's (GAMBLERS.VTR at GamblerIndex) and the BBS user's
// (the user file at UserIndex), are written all or nothing (store/commit.h).

// The login's write: both records taken as the disk holds them now, `change` applied to them in
// the visit (the daily reset, the loan repayment, the birthday gift, the interest), written back.
// A record another node keeps locked beyond the wait raises LockUnavailable (the write is then
// left to the next start).
void CommitLogin(Visit& visit, const std::function<void(Visit&)>& change);
// Both records written back as the visit has changed them, each joined with what the disk holds
// now: the counts and credits move by this visit's own change (MergeGamblerRecord,
// MergeBbsUserRecord), so that a gift received meanwhile is kept, in the file and in memory.
CommitEnd CommitOwnRecords(Visit& visit);

// Where a gift goes: the recipient's record in GAMBLERS.VTR and the recipient's BBS user index.
struct GiftRecipient {
  uint32_t gambler_index = 0;
  uint32_t user_index = 0;
};
// The giver's credits as a gift commits them: the BBS user record and, on Synchronet, the minute
// bank and the credits.
struct CommittedCredits {
  BbsUserRecord user;
  GamblerRecord gambler;
  SynchronetCredits synchronet;
};
// A gift: the giver's records as the visit has changed them (CommitOwnRecords) and the
// recipient's account raised by `amount` (up to 65535) from its record as it stands, in one
// commit. The giver's credits are committed as `as_committed` gives them from the joined visit:
// as they would be with the chips in hand back in credits, since the account it is written with
// no longer holds what bought them; on Synchronet they are handed back with it.
CommitEnd CommitGift(Visit& visit, const GiftRecipient& recipient, ChipColour colour,
                     int32_t amount,
                     const std::function<CommittedCredits(const Visit&)>& as_committed);

}  // namespace vtr

#pragma once

#include <cstdint>
#include <functional>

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
void UpdateBestGamblers(Visit& visit);
BestGamblersRecord ReadBestGamblers(Visit& visit);

// Every write below happens under a record lock (other nodes keep out of the record for that one
// operation), reaches the disk before it returns, and leaves the file as it was when it fails.

// The in-memory records written back in place (GAMBLERS.VTR at GamblerIndex, the BBS user file at
// UserIndex). The gambler record is read again first: what other nodes changed in it since this
// node last read or wrote it (a gift received meanwhile) is kept, in the file and in memory.
void WriteGamblerRecord(Visit& visit);
// The same for the BBS user record: the credits move by this visit's own change (so that another
// node's deposit of the same user is never undone), the BBS's fields stay as the file holds them.
void WriteBbsUserRecord(Visit& visit);
// A new gambler's record appended at the true end of GAMBLERS.VTR (however many records other
// nodes have added since the search); sets GamblerIndex. When another node has added a record of
// the same name since the search, that record becomes the visit's instead and nothing is
// appended: the result is false.
bool AppendGamblerRecord(Visit& visit);
// Another gambler's record (a gift's recipient) changed from its bytes as they are at that moment
// and written back at once.
void UpdateGamblerRecord(Visit& visit, uint32_t index,
                         const std::function<void(GamblerRecord&)>& change);

}  // namespace vtr

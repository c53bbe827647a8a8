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
// Each colour's best total of the day goes to BESTGAMB.VTR when the current gambler beats it.
void UpdateBestGamblers(Visit& visit);
BestGamblersRecord ReadBestGamblers(Visit& visit);

// The in-memory records written back in place (GAMBLERS.VTR at GamblerIndex, the BBS user file at
// UserIndex).
void WriteGamblerRecord(Visit& visit);
void WriteBbsUserRecord(Visit& visit);
// Another gambler's record, read from GAMBLERS.VTR at `index`, changed and written back at once.
void UpdateGamblerRecord(Visit& visit, uint32_t index,
                         const std::function<void(GamblerRecord&)>& change);

}  // namespace vtr

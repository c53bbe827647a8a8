#pragma once

#include <string>
#include <string_view>

#include "door/door.h"
#include "visit/visit.h"

namespace vtr {

// The casino's own log of visits in the door folder: one line per visit, whatever its end.
inline constexpr const char* kVisitLogName = "VISITS.LOG";

// A name as data, in double quotes: its control bytes and quotes become "?", so that a name can
// neither break a log line nor pass for another field. Refusal reasons quote names this way too.
std::string QuotedName(std::string_view name);

// The credits the bank moves, as they stand now (bank/credits.h): on a board with a BBS user file
// the user record's minutes and file points and the kilobytes left today.
Credits CreditsOf(const Visit& visit);

// How the visit ended, in the words of the visit log: "left", "hung up", "idle", "time limit",
// "signal SIGTERM", "refused: ..." with the reason, "run-time error ..." with the file.
std::string VisitEndText(const Visit& visit, const EndOfRun& end);

// The visit's line (without its line end): the date and time of its end, the node, the gambler,
// how it ended, the minutes it lasted, and for a visit that was committed the credits that moved
// to the board (below 0: to the casino) and the chips won per colour.
std::string VisitLogLine(const Visit& visit, const EndOfRun& end, const DateTime& now);

// Appends the visit's line to the visit log under a lock on the whole file, so that the lines of
// nodes ending at once never mix. A log that cannot be written is told on standard error and
// changes nothing else: the visit's end stays as it was.
void AppendVisitLog(const Visit& visit, const EndOfRun& end);

}  // namespace vtr

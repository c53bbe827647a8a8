#pragma once

#include "platform/exit_codes.h"
#include "visit/visit.h"

namespace vtr {

inline constexpr const char* kErrorLogName = "PROG_ERR.LOG";

// The casino's exit hook: "Returning to" after a normal end, a report on the console and in
// PROG_ERR.LOG after any other end.
void CasinoExitHook(Visit& visit, const EndOfRun& end);
// The texts of the report.
// The reason of an end by exit code 1 tells a hang-up from the signals that end a session.
std::string ExitReasonText(int exit_code, CloseReason reason = CloseReason::kHangUp);
std::string RunTimeErrorLine(int code);  // class prefix + error text

}  // namespace vtr

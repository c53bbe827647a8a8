#pragma once

#include "platform/process/exit_codes.h"
#include "visit/visit.h"

namespace vtr {

inline constexpr const char* kErrorLogName = "PROG_ERR.LOG";

// The casino's exit hook: "Returning to" after a normal end, a report on the console and in
// PROG_ERR.LOG after any other end.
void CasinoExitHook(const Visit& visit, const EndOfRun& end);
// A problem with the caller's connection that the visit got past: on standard error, and in
// PROG_ERR.LOG as a block of its own (date, "Connection Problem", node, the problem).
void ReportConnectionProblem(const Visit& visit, const std::string& problem);
// The texts of the report. An end by exit code 1 has a text for each cause of the hang-up.
std::string ExitReasonText(int exit_code, HangUpCause cause = HangUpCause::kInputClosed);
std::string RunTimeErrorLine(int code);  // class prefix + error text
std::string RunTimeErrorText(int code);  // the error text alone, or the code's number
// The one line standard error gets of a run-time error: its code, text, file and cause.
std::string RunTimeErrorSummary(const EndOfRun& end);
// A visit refused before the casino opened (exit code 0, so the hook reports nothing): why, in
// PROG_ERR.LOG, for the SysOp.
void LogRefusedVisit(const Visit& visit, const std::string& reason);

}  // namespace vtr

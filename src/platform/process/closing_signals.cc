/*
 * Keeps running totals of closing signals in static counters, written by CountClosingSignal and
 * read by the other two functions. Nothing resets them, so once a signal is counted, later checks
 * keep seeing it.
 */
#include "platform/process/closing_signals.h"

namespace vtr {
namespace {

// A signal handler can reach nothing but static state.
volatile sig_atomic_t hangups = 0;
volatile sig_atomic_t terminations = 0;
volatile sig_atomic_t interruptions = 0;

}  // namespace

void CountClosingSignal(int signal_number) {
  switch (signal_number) {
    case SIGHUP:
      hangups = hangups + 1;
      break;
    case SIGTERM:
      terminations = terminations + 1;
      break;
    default:
      interruptions = interruptions + 1;
      break;
  }
}

ClosingSignalCounts ClosingSignalsSoFar() { return {hangups, terminations, interruptions}; }

bool ClosingSignalCame() { return hangups + terminations + interruptions > 0; }

}  // namespace vtr

#pragma once

#include <csignal>

namespace vtr {

// The signals that end a session (SIGHUP, SIGTERM, SIGINT), counted as they reach the program.
// The terminal installs the handler that counts them; a terminal compares the counts with those
// of its start to tell that its session was ended, and a lock wait stops once any came.
struct ClosingSignalCounts {
  sig_atomic_t hangups = 0;        // SIGHUP
  sig_atomic_t terminations = 0;   // SIGTERM
  sig_atomic_t interruptions = 0;  // SIGINT
};

// Counts one closing signal; safe to call from a signal handler. Any other signal counts as an
// interruption.
void CountClosingSignal(int signal_number);

// The counts so far.
ClosingSignalCounts ClosingSignalsSoFar();

// Whether a closing signal has reached the program (then nothing more is waited for).
bool ClosingSignalCame();

}  // namespace vtr

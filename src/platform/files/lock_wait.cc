#include "platform/files/lock_wait.h"

#include <signal.h>
#include <sys/time.h>

#include <cerrno>

#include "platform/process/closing_signals.h"

namespace vtr {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The wait is cut into slices by an interval timer, so that a closing signal that comes just
// before the wait begins (and so cannot interrupt it) still ends it within one slice.
constexpr suseconds_t kSliceMicroseconds = 200'000;

void OnTick(int) {}

// For the length of one wait: the timer's signal and the closing signals interrupt it (the
// terminal holds the closing signals back outside its own waits), and everything is put back
// after.
class InterruptibleWait final {
 public:
  InterruptibleWait() {
    struct sigaction tick {};
    tick.sa_handler = OnTick;
    sigemptyset(&tick.sa_mask);
    tick.sa_flags = 0;  // without SA_RESTART: the tick interrupts the wait
    sigaction(SIGALRM, &tick, &previous_action_);
    sigset_t let_through;
    sigemptyset(&let_through);
    for (int signal_number : {SIGALRM, SIGHUP, SIGTERM, SIGINT}) {
      sigaddset(&let_through, signal_number);
    }
    pthread_sigmask(SIG_UNBLOCK, &let_through, &previous_mask_);
    itimerval slices{{0, kSliceMicroseconds}, {0, kSliceMicroseconds}};
    setitimer(ITIMER_REAL, &slices, &previous_timer_);
  }
  ~InterruptibleWait() {
    setitimer(ITIMER_REAL, &previous_timer_, nullptr);
    pthread_sigmask(SIG_SETMASK, &previous_mask_, nullptr);
    sigaction(SIGALRM, &previous_action_, nullptr);
  }
  InterruptibleWait(const InterruptibleWait&) = delete;
  InterruptibleWait& operator=(const InterruptibleWait&) = delete;

 private:
  struct sigaction previous_action_ {};
  sigset_t previous_mask_{};
  itimerval previous_timer_{};
};

}  // namespace

int WaitForLock(int fd, const struct flock& range, std::chrono::milliseconds limit) {
  if (ClosingSignalCame()) return EINTR;
  const SteadyClock::time_point deadline = SteadyClock::now() + limit;
  InterruptibleWait wait;
  struct flock wanted = range;
  for (;;) {
    if (::fcntl(fd, F_SETLKW, &wanted) == 0) return 0;
    if (errno != EINTR) return errno;
    if (ClosingSignalCame()) return EINTR;
    if (SteadyClock::now() >= deadline) return ETIMEDOUT;
    wanted = range;
  }
}

}  // namespace vtr

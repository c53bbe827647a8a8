#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

#include "door/door.h"
#include "platform/files/posix_file_system.h"
#include "platform/screen/console.h"
#include "platform/time/clock.h"
#include "platform/time/random_source.h"
#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// One kind of bet of one game, as a gambler places it: the keys of one round from the game's
// first prompt to its Quit, and the Red chips that round stakes.
struct OddsBet {
  const char* game;
  const char* bet;
  CommandResult (*play)(Visit&);
  int32_t stake;
  // The keys of round `round` (0, 1, ...): a bet may vary its number or line from round to round.
  std::function<std::string(int64_t round)> keys;
};

// The keys of a round, one by one; nothing is shown. A wait with no key left means the round
// went another way than its keys foresaw: the input closes.
class KeyQueue final : public Terminal {
 public:
  void Load(std::string_view keys) { keys_.assign(keys.begin(), keys.end()); }
  void Write(std::string_view) override {}
  void Flush() override {}
  KeyEvent WaitKey(std::chrono::milliseconds timeout) override;
  KeyEvent Delay(Clock&, std::chrono::milliseconds) override { return {}; }

 private:
  std::deque<char> keys_;
};

// The time of day at which the run started, standing still: the games' pauses take no time and
// the visit's minutes never run out.
class StoppedClock final : public Clock {
 public:
  StoppedClock();
  DateTime Now() override { return now_; }
  void Sleep(std::chrono::milliseconds) override {}

 private:
  DateTime now_;
};

// A visit at the casino whose only business is playing rounds: every table open, chip rates of 1,
// Red chips only (so only Red stakes are asked for), and no file of its own.
class OddsTable final {
 public:
  explicit OddsTable(RandomSource& random);
  OddsTable(const OddsTable&) = delete;
  OddsTable& operator=(const OddsTable&) = delete;

  // One round with the real game from its first prompt to Quit: the Red chips that came back,
  // the stake included. Raises CallerHungUp when the round wanted more keys than it was given.
  int64_t PlayRound(const OddsBet& bet, int64_t round);

 private:
  KeyQueue keys_;
  StoppedClock clock_;
  Console console_;
  std::ostringstream errors_;
  Door door_;
  PosixFileSystem files_;
  Visit visit_;
};

}  // namespace vtr

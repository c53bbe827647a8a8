/*
 * Plays one scripted round of a real game and measures the change in Red chips. One visit serves
 * all rounds, so PlayRound first resets the chips, daily tallies and minutes that an earlier round
 * may have changed.
 */
#include "odds/odds_table.h"

#include <chrono>
#include <ctime>

#include "init/shipped_setup.h"

namespace vtr {

namespace {

// Far from both ends of the chips' range: no round can run out of chips or reach the cap.
constexpr int32_t kChipsAtStart = 30000;

}  // namespace

KeyEvent KeyQueue::WaitKey(std::chrono::milliseconds) {
  if (keys_.empty()) return KeyEvent{.kind = KeyEvent::Kind::kClosed, .key = {}};
  const char key = keys_.front();
  keys_.pop_front();
  return KeyEvent{.kind = KeyEvent::Kind::kKey, .key = Key{static_cast<uint8_t>(key), 0}};
}

StoppedClock::StoppedClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the additions.
  now_ = DateTime{.year = local.tm_year + 1900,
                  .month = local.tm_mon + 1,
                  .day = local.tm_mday,
                  .day_of_week = local.tm_wday,
                  .hour = local.tm_hour,
                  .minute = local.tm_min,
                  .second = local.tm_sec};
}

OddsTable::OddsTable(RandomSource& random)
    : console_(keys_, Charset::kCp437),
      door_(console_, clock_, errors_),
      visit_(door_, random, files_, ".") {
  door_.output.AnsiMode = TerminalMode::kAnsi;
  // The shipped roulette colours; the limits wide open.
  visit_.setup = ShippedSetup(0);
  visit_.setup.MaxPlays.fill(255);
  for (auto& caps : visit_.setup.MaxWinnings) caps.fill(65535);
  visit_.setup.ChipRate.fill(1);
}

int64_t OddsTable::PlayRound(const OddsBet& bet, int64_t round) {
  visit_.ChipsInHand = {kChipsAtStart, 0, 0};
  visit_.gambler.PlaysToday.fill(0);
  for (auto& tallies : visit_.gambler.WinningsToday) tallies.fill(0);
  door_.time.MinutesLeft = 60;
  // Load replaces the whole queue, so keys left unread by the previous round cannot reach this
  // one.
  keys_.Load(bet.keys(round));
  bet.play(visit_);
  // The chip difference is net of the stake; adding it back gives the gross return. With a stake
  // of 10, ending at 29990 returns 0 and ending at 30010 returns 20.
  return int64_t{visit_.ChipsInHand[kRed]} - kChipsAtStart + bet.stake;
}

}  // namespace vtr

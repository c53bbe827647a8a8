// The SysOp's status line on a remote visit belongs to the local screen: whole visits played with
// it switched on (its pages, its redraws every five seconds and every minute, while the caller
// answers prompts on rows 23 and 24) send the caller the very bytes, and so the very screens, of
// the same visits played with it off.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "casino/driver.h"
#include "platform/screen/console.h"
#include "platform/terminal/keys.h"
#include "support/door_run.h"
#include "support/fake_clock.h"
#include "support/fake_local_link.h"
#include "support/game_turns.h"
#include "support/printers.h"
#include "support/scripted_random.h"
#include "support/scripted_terminal.h"
#include "support/test_folder.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;

// One step of a visit: keys the caller types, a key the SysOp types at the local keyboard, or
// time that passes without a key.
struct Step {
  std::string caller_keys;
  std::optional<Key> sysop_key;
  std::chrono::milliseconds pause{0};
};

Step Caller(std::string keys) { return {.caller_keys = std::move(keys)}; }
Step Sysop(int function_key) {
  return {.sysop_key = Key{0, static_cast<uint8_t>(scan_code::kF1 + function_key - 1)}};
}
Step Wait(std::chrono::milliseconds pause) { return {.pause = pause}; }

// What the caller saw of one visit: the screen at each wait, and the bytes sent.
struct SeenVisit {
  std::vector<ShadowScreen> screens;
  std::string bytes;
  int exit_code = -1;
  std::vector<ShadowScreen> local_screens;  // what the node's watchers were shown
};

// One remote visit of the SysOp's account to a fresh demo installation. The SysOp's keys reach
// the door only when `sysop_keys` is set; otherwise each of them is a moment without a key, so
// that both visits wait as often and at the same moments.
SeenVisit RunRemoteVisit(bool sysop_keys, const std::vector<Step>& steps,
                         const std::function<void(ScriptedRandom&)>& draws) {
  TestFolder dir(Storage::kMemory);
  WriteDemoBoard(dir);
  ScriptedTerminal terminal;
  FakeClock clock;
  ScriptedRandom random;
  if (draws) draws(random);
  FakeLocalLink link;
  std::ostringstream errors;
  Platform platform{terminal,
                    clock,
                    random,
                    dir.files(),
                    [](std::string_view) { return std::optional<std::string>(); },
                    dir.path(),
                    {"vantorra", "--remote", "1"},
                    errors,
                    Charset::kCp437,
                    true,
                    &link};
  Console console(terminal, Charset::kCp437);
  terminal.KeepScreensAtWaits();
  for (const Step& step : steps) {
    if (!step.caller_keys.empty()) terminal.Keys(step.caller_keys);
    if (step.pause > 0ms) terminal.Pause(clock, step.pause);
    if (step.sysop_key) {
      const Key key = *step.sysop_key;
      terminal.Then([&link, key, sysop_keys] {
        if (sysop_keys) link.Type(key);
      });
      terminal.Pause(clock, 0ms);
    }
  }
  SeenVisit seen;
  seen.exit_code = RunVantorra(platform, console);
  seen.screens = terminal.screens_at_waits();
  seen.screens.push_back(terminal.screen());  // and the screen the visit ends on
  seen.bytes = terminal.output();
  seen.local_screens = link.shown;
  return seen;
}

// The status line was on the local screen at some moment of the visit.
bool StatusLineShown(const SeenVisit& visit) {
  for (const ShadowScreen& screen : visit.local_screens) {
    if (screen.TextAt({2, 25}, 6) == "Flags:") return true;
  }
  return false;
}

void ExpectTheCallerSawTheSame(const std::vector<Step>& steps,
                               const std::function<void(ScriptedRandom&)>& draws = nullptr) {
  const SeenVisit off = RunRemoteVisit(false, steps, draws);
  const SeenVisit on = RunRemoteVisit(true, steps, draws);
  ASSERT_EQ(off.exit_code, 0);
  EXPECT_EQ(on.exit_code, 0);
  ASSERT_TRUE(StatusLineShown(on)) << "the SysOp's keys reached the door";
  ASSERT_FALSE(StatusLineShown(off));
  ASSERT_EQ(on.screens.size(), off.screens.size()) << "the door waits as often";
  for (size_t wait = 0; wait < off.screens.size(); ++wait) {
    ASSERT_EQ(VisibleScreen(on.screens[wait]), VisibleScreen(off.screens[wait]))
        << "wait " << wait << "\nstatus line off:\n"
        << off.screens[wait].Dump() << "\nstatus line on:\n"
        << on.screens[wait].Dump();
    ASSERT_EQ(on.screens[wait].cursor(), off.screens[wait].cursor()) << "wait " << wait;
  }
  EXPECT_EQ(on.bytes, off.bytes);
}

// The status line through all its pages, and its redraws while the caller stays on a prompt.
std::vector<Step> EveryPageWhileWaiting() {
  std::vector<Step> steps;
  for (int page = 1; page <= 9; ++page) {
    steps.push_back(Sysop(page));
    steps.push_back(Wait(6s));  // a five-second redraw
  }
  steps.push_back(Sysop(1));
  steps.push_back(Wait(61s));  // the minute counted, and drawn
  return steps;
}

std::vector<Step> Joined(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> steps;
  for (const auto& part : parts) steps.insert(steps.end(), part.begin(), part.end());
  return steps;
}

struct PromptVisit {
  const char* name;
  std::vector<Step> steps;
};

void PrintTo(const PromptVisit& visit, std::ostream* os) { *os << visit.name; }

class StatusLinePromptVisitTest : public ::testing::TestWithParam<PromptVisit> {};

TEST_P(StatusLinePromptVisitTest, TheCallerSeesWhatTheCallerSeesWithoutIt) {
  ExpectTheCallerSawTheSame(GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, StatusLinePromptVisitTest,
    ::testing::Values(
        // The name prompt, typed slowly with the status line redrawn between the letters.
        PromptVisit{"NamePrompt", Joined({{Sysop(1), Caller("SY"), Wait(6s), Caller("SOP"),
                                           Wait(6s), Caller("\r"), Wait(6s), Caller("\x1b")}})},
        // The bank's amounts on row 24: the status line is redrawn while each is typed.
        PromptVisit{"BankAmounts",
                    Joined({{Caller("SYSOP\r"), Sysop(1), Caller("Q"), Wait(6s), Caller("3"),
                             Wait(6s), Caller("0\r")},
                            EveryPageWhileWaiting(),
                            {Caller("7"), Wait(6s), Caller("30\r"), Wait(6s), Caller("T"), Wait(6s),
                             Caller("5\r"), Sysop(10), Wait(6s), Caller("\x1b")}})},
        // A gift: the name of the other gambler, then the amount, both on row 24.
        PromptVisit{
            "GiftNameAndAmount",
            Joined({{Caller("SYSOP\r"), Sysop(1), Caller("Q50\r"), Wait(6s), Caller("1"), Wait(6s),
                     Caller("MARY LOU\r"), Wait(6s), Caller("10\r"), Wait(6s), Caller("\x1b")}})},
        // The menus and information screens, each a full screen clear with the status line on.
        PromptVisit{"InformationScreens",
                    Joined({{Caller("SYSOP\r"), Sysop(1), Caller("W\r"), Wait(6s), Caller("X\r"),
                             Sysop(2), Caller("Y\r"), Wait(6s), Sysop(1), Caller("Z\r?\r!"),
                             Wait(6s), Caller("\x1b\x1b")}})}),
    [](const auto& info) { return std::string(info.param.name); });

// A turn of every game, its bets typed on the message line with the status line redrawn.
class StatusLineGameVisitTest : public ::testing::TestWithParam<GameTurn> {};

TEST_P(StatusLineGameVisitTest, TheCallerSeesWhatTheCallerSeesWithoutIt) {
  const GameTurn& turn = GetParam();
  const std::vector<Step> steps =
      Joined({{Caller("SYSOP\r"), Sysop(1), Caller("Q30\r"), Wait(6s), Caller("730\r"),
               Caller(std::string(1, turn.key)), Wait(6s), Caller(turn.keys), Wait(6s)},
              EveryPageWhileWaiting(),
              {Caller(turn.after), Wait(6s), Caller("Q"), Wait(6s), Caller("\x1b")}});
  ExpectTheCallerSawTheSame(steps, turn.draws);
}

INSTANTIATE_TEST_SUITE_P(Games, StatusLineGameVisitTest, ::testing::ValuesIn(GameTurns()),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace
}  // namespace vtr::testing

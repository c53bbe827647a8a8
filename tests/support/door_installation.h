#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/bbs_records.h"
#include "common/chips.h"
#include "common/records.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"
#include "support/text_count.h"
#include "support/visit_fixture.h"

namespace vtr::testing {

// The real door program in a folder of its own, for the end-to-end tests: the installation is
// written before the door starts, the caller's keys go through a pseudo-terminal, and the files
// are read back after the door has ended.
class DoorInstallation final {
 public:
  // SETUP.VTR from `setup`, the BBS user file holding `users` and a BBS configuration with a
  // 1000 KB daily download limit; no casino file yet.
  explicit DoorInstallation(const std::vector<BbsUserRecord>& users,
                            const SetupRecord& setup = TestSetup());

  // Starts the door on node 1 and types the name; when it returns, the menu waits for a command.
  PtySession LogIn(const std::string& typed_name) const;

  std::vector<uint8_t> FileBytes(const std::string& name) const;
  std::vector<GamblerRecord> Gamblers() const;
  std::vector<BbsUserRecord> Users() const;
  bool HasErrorLog() const;
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
};

// The text the menu line shows while the door waits for a command.
inline constexpr std::string_view kWaitingForCommand = "Waiting For Your Command";
// The bank's amount prompts up to the maximum they show (in bright red after these bytes).
inline const std::string kAmountPrompt = "\x1b[0;1;33;44mPlease Enter Amount (\x1b[31m";
inline const std::string kConvertPrompt = "\x1b[0;1;33;44mPlease Enter Amount To Convert (\x1b[31m";

// Whether `text` appears in what the door shows next (within 20 s); the failure tells what it
// showed.
::testing::AssertionResult Sees(PtySession& door, std::string_view text);
// Types `keys`, then the same as Sees.
::testing::AssertionResult SendAndSee(PtySession& door, std::string_view keys,
                                      std::string_view text);

// Types a bank command's key, waits for `prompt`, types the amount and Enter, then waits for
// `answer` (none: an empty amount answers nothing) and the waiting text after it.
void RunBankCommand(PtySession& door, std::string_view key, std::string_view prompt,
                    std::string_view amount, std::string_view answer);
// Deposits `deposit` minutes into the bank and converts `convert` of them into Red chips, through
// the keys Q and 7.
void BuyRedChips(PtySession& door, int deposit, int convert);
// Esc on the menu bar: the door converts the chips back, writes both records and ends with 0.
void Leave(PtySession& door);

// One turn of `game` in the gambler's record after the visit: one play of it and none of any other
// game, the Red tally `red_winnings`, nothing won or lost in Blue or Green.
void ExpectOneTurnOf(const GamblerRecord& gambler, GameIndex game, int32_t red_winnings);

// One turn of a game with real chips through the real door: Mary Lou (100 minutes) logs in,
// deposits 30 minutes and converts 20 of them into 200 Red chips (rate 10); the test plays a turn
// with a Red stake of 10 (Blue and Green have no chips, so their stakes are 0 without a key), then
// checks the files after leaving.
class StakedTurnEndToEnd : public ::testing::Test {
 protected:
  static constexpr int kChipsBought = 200;
  static constexpr int kRedStake = 10;

  void SetUp() override;
  PtySession& door() { return *door_; }
  // Leaves the casino from the menu, then: one turn of `game` that won `red_winnings` net Red
  // chips in the gambler file, the 10 minutes not converted still in the bank, and the chips in
  // hand back in the BBS time left, one minute for 10 chips.
  void LeaveAndExpectTheTurnInTheFiles(GameIndex game, int32_t red_winnings);

  DoorInstallation casino{{TestUser("MARY LOU", 100, 80, 40, 30, "xx-xx-xx")}};

 private:
  std::optional<PtySession> door_;
};

}  // namespace vtr::testing

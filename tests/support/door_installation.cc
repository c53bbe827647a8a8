/*
 * Runs the door program in a temporary folder and checks the files it leaves. The DoorInstallation
 * constructor writes the input files, LogIn starts the program, and the free functions type keys
 * and wait for the texts that answer them. The record readers load their file anew on each call,
 * so a finished visit is checked after Leave has seen the program end. StakedTurnEndToEnd joins
 * these steps: SetUp logs in and buys chips, the test plays, and the closing check leaves and
 * compares the records.
 */
#include "support/door_installation.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vtr::testing {

namespace {

using namespace std::chrono_literals;

const std::string kDoor = std::string(VANTORRA_BIN_DIR) + "/vantorra";

}  // namespace

DoorInstallation::DoorInstallation(const std::vector<BbsUserRecord>& users,
                                   const SetupRecord& setup) {
  auto setup_bytes = Encode(setup);
  WriteFileBytes(dir_ / "SETUP.VTR", {setup_bytes.begin(), setup_bytes.end()});
  WriteFileBytes(dir_ / "USERS.DAT", RecordBytes(users));
  WriteFileBytes(dir_ / "RENEGADE.DAT",
                 RecordBytes(std::vector<BbsConfigRecord>{TestConfig(1000)}));
}

PtySession DoorInstallation::LogIn(const std::string& typed_name) const {
  PtySession door = PtySession::Start(kDoor, {"1"}, dir_.path());
  // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must hand
  // back the session.
  EXPECT_TRUE(Sees(door, "Please Enter Your Name : "));
  EXPECT_TRUE(SendAndSee(door, typed_name + "\r", kWaitingForCommand));
  return door;
}

std::vector<uint8_t> DoorInstallation::FileBytes(const std::string& name) const {
  return ReadFileBytes(dir_ / name);
}

std::vector<GamblerRecord> DoorInstallation::Gamblers() const {
  return GamblerRecords(FileBytes("GAMBLERS.VTR"));
}

std::vector<BbsUserRecord> DoorInstallation::Users() const {
  return BbsUserRecords(FileBytes("USERS.DAT"));
}

bool DoorInstallation::HasErrorLog() const {
  return std::filesystem::exists(dir_ / "PROG_ERR.LOG");
}

::testing::AssertionResult Sees(PtySession& door, std::string_view text) {
  if (door.WaitForOutput(text, 20s)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no \"" << text << "\" in\n" << door.output();
}

::testing::AssertionResult SendAndSee(PtySession& door, std::string_view keys,
                                      std::string_view text) {
  // Keys that could not be typed fail at once instead of after the 20 s wait for an answer.
  if (!door.Send(keys)) return ::testing::AssertionFailure() << "could not type " << keys;
  return Sees(door, text);
}

void RunBankCommand(PtySession& door, std::string_view key, std::string_view prompt,
                    std::string_view amount, std::string_view answer) {
  // ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as
  // well.
  ASSERT_TRUE(SendAndSee(door, key, prompt));
  ASSERT_TRUE(door.Send(std::string(amount) + "\r"));
  if (!answer.empty()) {
    ASSERT_TRUE(Sees(door, answer));
  }
  ASSERT_TRUE(Sees(door, kWaitingForCommand));
}

void BuyRedChips(PtySession& door, int deposit, int convert) {
  // The deposit comes first because the conversion draws on the banked minutes: 30 deposited and
  // 20 converted leave 10.
  ASSERT_NO_FATAL_FAILURE(RunBankCommand(door, "Q", kAmountPrompt, std::to_string(deposit),
                                         "One Moment, Deposit Is Being Processed"));
  ASSERT_NO_FATAL_FAILURE(RunBankCommand(door, "7", kConvertPrompt, std::to_string(convert),
                                         "One Moment, Converting                  "));
}

void Leave(PtySession& door) {
  EXPECT_TRUE(SendAndSee(door, "\x1b", "Returning to "));
  // Waiting for the exit code also makes sure the program is done with its files before a test
  // reads them.
  EXPECT_EQ(door.Wait(10s), 0) << door.output();
}

void ExpectOneTurnOf(const GamblerRecord& gambler, GameIndex game, int32_t red_winnings) {
  // Going through every game catches a play booked under the wrong one.
  for (int other = 0; other < kGames; ++other) {
    EXPECT_EQ(gambler.PlaysToday[other], other == game ? 1 : 0) << "game " << other;
  }
  EXPECT_EQ(gambler.WinningsToday[kRed][game], red_winnings);
  EXPECT_EQ(gambler.WinningsToday[kBlue][game], 0);
  EXPECT_EQ(gambler.WinningsToday[kGreen][game], 0);
}

void StakedTurnEndToEnd::SetUp() {
  // The session can exist only after the login, hence the optional that is filled here.
  door_.emplace(casino.LogIn("mary lou"));
  ASSERT_NO_FATAL_FAILURE(BuyRedChips(door(), 30, 20));
}

void StakedTurnEndToEnd::LeaveAndExpectTheTurnInTheFiles(GameIndex game, int32_t red_winnings) {
  ASSERT_NO_FATAL_FAILURE(Leave(door()));
  const std::vector<GamblerRecord> gamblers = casino.Gamblers();
  // Stops here on any other count, since gamblers[0] below needs an element.
  ASSERT_EQ(gamblers.size(), 1u);
  ExpectOneTurnOf(gamblers[0], game, red_winnings);
  EXPECT_EQ(gamblers[0].Account, (ByColour<uint16_t>{10, 0, 0}));
  // Winning 10 chips gives 100 - 30 + (200 + 10) / 10 = 91 minutes; losing 10 gives 89. The
  // division drops a remainder below 10 chips.
  EXPECT_EQ(casino.Users().at(0).TimeLeft, 100 - 30 + (kChipsBought + red_winnings) / 10);
  EXPECT_FALSE(casino.HasErrorLog());
}

}  // namespace vtr::testing

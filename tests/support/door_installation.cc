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
  EXPECT_TRUE(door.WaitForOutput("Please Enter Your Name : ", 10s)) << door.output();
  EXPECT_TRUE(door.Send(typed_name + "\r"));
  EXPECT_TRUE(door.WaitForOutput(kWaitingForCommand, 15s)) << door.output();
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

void RunBankCommand(PtySession& door, std::string_view key, std::string_view prompt,
                    std::string_view amount, std::string_view answer) {
  ASSERT_TRUE(door.Send(key));
  ASSERT_TRUE(door.WaitForOutput(prompt, 10s)) << door.output();
  ASSERT_TRUE(door.Send(std::string(amount) + "\r"));
  if (!answer.empty()) {
    ASSERT_TRUE(door.WaitForOutput(answer, 10s)) << door.output();
  }
  ASSERT_TRUE(door.WaitForOutput(kWaitingForCommand, 10s)) << door.output();
}

void BuyRedChips(PtySession& door, int deposit, int convert) {
  ASSERT_NO_FATAL_FAILURE(RunBankCommand(door, "Q", kAmountPrompt, std::to_string(deposit),
                                         "One Moment, Deposit Is Being Processed"));
  ASSERT_NO_FATAL_FAILURE(RunBankCommand(door, "7", kConvertPrompt, std::to_string(convert),
                                         "One Moment, Converting                  "));
}

void Leave(PtySession& door) {
  ASSERT_TRUE(door.Send("\x1b"));
  EXPECT_TRUE(door.WaitForOutput("Returning to ", 10s)) << door.output();
  EXPECT_EQ(door.Wait(10s), 0) << door.output();
}

size_t Count(std::string_view text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace vtr::testing

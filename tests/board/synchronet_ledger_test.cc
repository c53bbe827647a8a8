// Random visits on a Synchronet board, with each visit's MODUSER.DAT applied to the caller as
// Synchronet applies it: not one minute or credit is created or lost, and no expiring free credit
// becomes a permanent one.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/own_users.h"
#include "support/door_run.h"
#include "support/drop_files.h"
#include "support/synchronet_user.h"

namespace vtr::testing {
namespace {

constexpr int16_t kDailyKbLimit = 1000;
constexpr int64_t kBytesPerKilobyte = 1024;

class SynchronetLedgerTest : public DoorRunFixture {
 protected:
  SynchronetLedgerTest() : DoorRunFixture(Storage::kMemory) {
    environment["VANTORRA_IDLE_MINUTES"] = "0";
    setup.BbsUserPath = "VTRUSERS.DAT";
    setup.BbsConfigPath = "VTRCONFG.DAT";
    setup.ChipRate = {1, 1, 1};
    setup.MaxDepositPerDay = {65535, 65535, 65535};
    setup.MaxWithdrawPerDay = {65535, 65535, 65535};
    setup.MaxAccount = {65535, 65535, 65535};
    WriteSetup();
    BbsConfigRecord config = TestConfig(kDailyKbLimit);
    WriteOwnUsersConfig(config, {"VTRUSERS.DAT", 0, BoardPackage::kSynchronet, std::nullopt});
    dir.WriteBytes(dir / "VTRCONFG.DAT", RecordBytes(std::vector<BbsConfigRecord>{config}));
    BbsUserRecord pete = TestUser("PETE", 10, 0, 0, 10);
    SetOwnUserDay(pete, 19940314);
    dir.WriteBytes(dir / "VTRUSERS.DAT", RecordBytes(std::vector<BbsUserRecord>{pete}));
    GamblerRecord mary = KnownGambler("MARY LOU");
    mary.Account = {20, 0, 30};
    WriteGamblers({KnownGambler("PETE"), mary});
    dir.memory().AddFolder(dir / "NODE3");
    const std::string drop_file = Door32SysText({.first_name = "Mary",
                                                 .last_name = "Lou",
                                                 .handle = "Mary Lou",
                                                 .security_level = "50",
                                                 .minutes_left = "45",
                                                 .software = "Synchronet 3.22a"},
                                                "\r\n");
    dir.WriteBytes(dir / "NODE3/DOOR32.SYS", {drop_file.begin(), drop_file.end()});
  }

  // What the casino holds of a colour for all its gamblers: accounts less loans.
  int64_t Holdings(ChipColour colour) {
    int64_t held = 0;
    for (const GamblerRecord& gambler : ReadGamblers()) {
      held += int64_t{gambler.Account[colour]} - gambler.Loan[colour];
    }
    return held;
  }
  // The caller's minute bank with the casino's minutes, and the caller's credits with the
  // casino's kilobytes in bytes.
  std::pair<int64_t, int64_t> Total(const SynchronetUser& user) {
    return {int64_t(user.min) + Holdings(kRed),
            int64_t(user.cdt + user.freecdt) + Holdings(kGreen) * kBytesPerKilobyte};
  }
  // The permanent part: credits that do not expire with the day, and what the casino holds.
  int64_t Permanent(const SynchronetUser& user) {
    return int64_t(user.cdt) + Holdings(kGreen) * kBytesPerKilobyte;
  }

  // One visit as Synchronet runs it: the balances on the command line, MODUSER.DAT applied to
  // the caller when the door ends and removed.
  void Visit(SynchronetUser& user, const std::string& keys, bool hang_up) {
    terminal.Keys(keys);
    if (hang_up) terminal.HangUp();
    RunDoor({"vantorra", "--minute-bank", std::to_string(user.min), "--credits",
             std::to_string(user.cdt + user.freecdt), "3", "NODE3/DOOR32.SYS"});
    if (FileExists("NODE3/MODUSER.DAT")) {
      std::vector<uint8_t> bytes = FileBytes("NODE3/MODUSER.DAT");
      EXPECT_TRUE(ApplyModUser(user, std::string(bytes.begin(), bytes.end())))
          << "only the credits and the minute bank change";
      dir.memory().RemoveFile(dir / "NODE3/MODUSER.DAT");
    }
  }
};

// The caller's side of a visit, planned only from what is certainly there: a command is typed only
// when its funds are, so that its amount always reaches its prompt; what an accepted command moved
// is counted against those funds as if it took the most it could.
struct VisitPlan {
  int64_t minutes;    // the minute bank
  int64_t kilobytes;  // whole kilobytes of the credits
  int64_t red;        // the Red account
  int64_t green;      // the Green account
  std::string keys;
};

std::string Amount(std::mt19937& random, int64_t most) {
  return std::to_string(
             std::uniform_int_distribution<int64_t>(1, std::max<int64_t>(most, 1))(random)) +
         "\r";
}

void PlanCommand(std::mt19937& random, VisitPlan& plan) {
  switch (std::uniform_int_distribution<>(0, 7)(random)) {
    case 0:  // deposit minutes from the minute bank
      if (plan.minutes <= 0) return;
      plan.keys += "Q" + Amount(random, plan.minutes + 5);
      plan.minutes = 0;
      return;
    case 1:  // deposit kilobytes from the credits
      if (plan.kilobytes <= 0) return;
      plan.keys += "S" + Amount(random, plan.kilobytes + 5);
      plan.kilobytes = 0;
      return;
    case 2:  // withdraw minutes
      if (plan.red <= 0) return;
      plan.keys += "T" + Amount(random, plan.red + 5);
      plan.red = 0;
      return;
    case 3:  // withdraw kilobytes
      if (plan.green <= 0) return;
      plan.keys += "V" + Amount(random, plan.green + 5);
      plan.green = 0;
      return;
    case 4:  // minutes into chips, which the leave counts back
      if (plan.red <= 0) return;
      plan.keys += "7" + Amount(random, plan.red);
      plan.red = 0;
      return;
    case 5:  // kilobytes into chips
      if (plan.green <= 0) return;
      plan.keys += "0" + Amount(random, plan.green);
      plan.green = 0;
      return;
    case 6:  // minutes given to another gambler (the name is asked before anything is tested)
      plan.keys += "1PETE\r";
      if (plan.red <= 0) return;
      plan.keys += Amount(random, plan.red);
      plan.red = 0;
      return;
    default:  // kilobytes given (refused for what this visit deposited)
      plan.keys += "5PETE\r";
      if (plan.green <= 0) return;
      plan.keys += Amount(random, plan.green);
      plan.green = 0;
      return;
  }
}

// Many seeded sequences of deposits, withdrawals, conversions and gifts across visits, some
// ended by a hang-up: after every visit the minute bank and the credits with what the casino
// holds are exactly what they were, and the permanent credits never grow by a free one.
TEST_F(SynchronetLedgerTest, NoMinuteOrCreditIsCreatedOrLost) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    SynchronetUser user{40, 200 * 1024 + 77, 50 * 1024};
    const std::pair<int64_t, int64_t> start = Total(user);
    for (int visit = 0; visit < 6; ++visit) {
      const GamblerRecord mary = ReadGamblers()[1];
      VisitPlan plan{int64_t(user.min), int64_t((user.cdt + user.freecdt) / kBytesPerKilobyte),
                     mary.Account[kRed], mary.Account[kGreen], ""};
      const int commands = std::uniform_int_distribution<>(1, 5)(random);
      for (int i = 0; i < commands; ++i) PlanCommand(random, plan);
      const bool hang_up = std::uniform_int_distribution<>(0, 3)(random) == 0;
      const int64_t permanent = Permanent(user);
      SCOPED_TRACE("visit " + std::to_string(visit) + ": " + plan.keys);
      Visit(user, hang_up ? plan.keys : plan.keys + "\x1b", hang_up);
      EXPECT_EQ(Total(user), start);
      EXPECT_LE(Permanent(user), permanent) << "a free credit became a permanent one";
    }
  }
}

}  // namespace
}  // namespace vtr::testing

#include "bank/gifts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "bank/credits.h"
#include "store/data_files.h"
#include "support/bank_fixture.h"

namespace vtr::testing {
namespace {

constexpr char kNotAMember[] = "Sorry, User Not A Bank Member         ";
constexpr char kToOneself[] = "Sorry, You Can Not Give To Yourself   ";
constexpr char kNoFunds[] = "Sorry You Have No Funds                  ";
constexpr char kWithdrawLimitReached[] = "Sorry You Have Reached Your Withdrawel Limit";
constexpr char kPassesWithdrawLimit[] = "Sorry Your Amount Exceeds Your Withdrawel Limit";
constexpr char kPassesOwnings[] = "Sorry Your Amount Exceeds Your Ownings";
constexpr char kGiven[] = "One Moment, Transfer Is Being Processed";

// GAMBLERS.VTR before SYSOP's first visit: MARY LOU plays here (with bytes of her record that no
// field covers), JOHN SMITH-JONES is a BBS user who never played. SYSOP's record is appended
// behind hers at login.
GamblerRecord Mary() {
  GamblerRecord mary;
  for (size_t i = 0; i < mary.raw.size(); ++i) mary.raw[i] = uint8_t(i * 3 + 1);
  mary.Name = "MARY LOU";
  mary.Account = {10, 65500, 0};
  mary.WithdrawnToday = {1, 2, 3};
  mary.LastMonth = 3;
  mary.LastDay = 14;
  return mary;
}

class GiftTest : public BankFixture {
 protected:
  GiftTest() : BankFixture({Mary()}) {}

  GamblerRecord OnDisk(size_t index) const { return ReadGamblers().at(index); }
};

TEST_F(GiftTest, ALowerCaseNameFindsTheGamblerAndBothRecordsAreWrittenAtOnce) {
  ASSERT_EQ(visit.GamblerIndex, 1u);
  const std::vector<uint8_t> users_before = FileBytes("USERS.DAT");
  // Earlier in the visit: 20 minutes deposited, in memory only so far.
  Run('Q', "20\r");
  ASSERT_EQ(visit.user.TimeLeft, 100);
  terminal.ClearOutput();
  terminal.Then([&] { EXPECT_EQ(Text({18, 24}, 25), "Please Enter User Name : "); });
  terminal.Keys("mary lou").Then([&] { EXPECT_EQ(Text({43, 24}, 8), "MARY LOU") << "echoed"; });
  terminal.Keys("\r").Then([&] {
    EXPECT_EQ(Text({18, 24}, 25), "Please Enter Amount (20) ") << "the whole Time account";
  });
  EXPECT_EQ(Run('1', "15\r"), CommandResult::MenuAsItWas());
  EXPECT_NE(MessageAt(kGiven), std::string::npos);

  GamblerRecord mary = Mary();
  mary.Account[kRed] = 25;
  EXPECT_EQ(FileBytes("GAMBLERS.VTR").size(), 2 * GamblerRecord::kSize);
  auto mary_bytes = Encode(mary);
  auto file = FileBytes("GAMBLERS.VTR");
  EXPECT_TRUE(std::equal(mary_bytes.begin(), mary_bytes.end(), file.begin()))
      << "only her Time account changed; her daily counters play no part";

  EXPECT_EQ(visit.gambler.Account[kRed], 5);
  EXPECT_EQ(visit.gambler.WithdrawnToday[kRed], 15);
  EXPECT_EQ(visit.user.TimeLeft, 100) << "no BBS credit changes";
  // Before the caller leaves, the giver's own records already show the gift taken.
  auto sysop_bytes = Encode(visit.gambler);
  EXPECT_TRUE(
      std::equal(sysop_bytes.begin(), sysop_bytes.end(), file.begin() + GamblerRecord::kSize));
  EXPECT_EQ(OnDisk(1).Account[kRed], 5);
  EXPECT_EQ(OnDisk(1).WithdrawnToday[kRed], 15);
  EXPECT_EQ(ReadUsers()[0].TimeLeft, 100) << "the BBS user record as it stands in memory";
  std::vector<uint8_t> expected_users = users_before;
  auto user_bytes = Encode(visit.user);
  std::copy(user_bytes.begin(), user_bytes.end(), expected_users.begin());
  EXPECT_EQ(FileBytes("USERS.DAT"), expected_users) << "the other users are untouched";
}

// The giver's records go to the disk before the recipient's: a disk that fails on the way loses
// the gift at worst, and never leaves it in both accounts.
struct FailedWriteCase {
  const char* name;
  int writes_that_succeed;  // of GAMBLERS.VTR during the gift
  uint16_t giver_on_disk;
  uint16_t recipient_on_disk;
};

void PrintTo(const FailedWriteCase& c, std::ostream* out) { *out << c.name; }

class GiftWriteFailureTest : public GiftTest,
                             public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(GiftWriteFailureTest, NeverLeavesTheGiftInBothAccounts) {
  const FailedWriteCase& c = GetParam();
  visit.gambler.Account[kRed] = 50;
  WriteGamblers({Mary(), visit.gambler});
  visit.stored.gambler = visit.gambler;  // the giver's record as this node last wrote it
  dir.memory().Fail(FileOperation::kWrite, dir / "GAMBLERS.VTR", EIO, c.writes_that_succeed);
  terminal.Keys("MARY LOU\r30\r");
  EXPECT_EQ(RunTimeErrorOf([&] { RunKeyCommand(visit, '1'); }), 101);
  EXPECT_EQ(OnDisk(1).Account[kRed], c.giver_on_disk);
  EXPECT_EQ(OnDisk(0).Account[kRed], c.recipient_on_disk);
}

INSTANTIATE_TEST_SUITE_P(Disk, GiftWriteFailureTest,
                         ::testing::Values(FailedWriteCase{"TheGiversRecordFails", 0, 50, 10},
                                           FailedWriteCase{"TheRecipientsRecordFails", 1, 20, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GiftTest, TheRecipientStopsAt65535AndTheGiverStillGivesTheWholeAmount) {
  visit.gambler.Account[kBlue] = 300;
  Run('3', "MARY LOU\r100\r");
  EXPECT_EQ(OnDisk(0).Account[kBlue], 65535);
  EXPECT_EQ(visit.gambler.Account[kBlue], 200);
  EXPECT_EQ(visit.gambler.WithdrawnToday[kBlue], 100);
}

TEST_F(GiftTest, WhatAnotherNodeWroteMeanwhileIsKept) {
  visit.gambler.Account[kGreen] = 300;
  terminal.Keys("MARY LOU\r").Then([&] {
    // Mary's own visit on another node ends while the amount is being typed.
    GamblerRecord mary = Mary();
    mary.Account[kGreen] = 40;
    mary.PlaysToday[kRoulette] = 7;
    WriteGamblers({mary, visit.gambler});
  });
  Run('5', "60\r");
  EXPECT_EQ(OnDisk(0).Account[kGreen], 100);
  EXPECT_EQ(OnDisk(0).PlaysToday[kRoulette], 7);
}

// Chips bought before a gift: the gift writes the giver's account without what bought them, so
// the user record it writes holds those chips as credits, as leaving would turn them. A node that
// never reaches its last commit (killed) loses no chip bought before the gift, and a visit that
// leaves still turns its chips into credits once.
TEST_F(GiftTest, ChipsBoughtBeforeAGiftAreCreditsInTheRecordsItWrites) {
  visit.setup.ChipRate[kRed] = 5;
  Run('Q', "30\r");  // 30 of the 120 minutes into the bank
  Run('7', "20\r");  // 20 of them bought as 100 chips
  ASSERT_EQ(visit.ChipsInHand[kRed], 100);
  const int16_t minutes_left = door.time.MinutesLeft;
  Run('1', "MARY LOU\r5\r");

  EXPECT_EQ(OnDisk(0).Account[kRed], 15);
  EXPECT_EQ(OnDisk(1).Account[kRed], 5);
  EXPECT_EQ(ReadUsers()[0].TimeLeft, 110) << "90 minutes and the 100 chips' 20";
  EXPECT_EQ(ReadUsers()[0].TimeLeft + OnDisk(1).Account[kRed] + OnDisk(0).Account[kRed], 130)
      << "the board's minutes and accounts hold what they held before the visit";
  // The visit itself plays on with its chips.
  EXPECT_EQ(visit.ChipsInHand[kRed], 100);
  EXPECT_EQ(visit.user.TimeLeft, 90);
  EXPECT_EQ(door.time.MinutesLeft, minutes_left);

  ReturnChipsToCredits(visit);
  CommitOwnRecords(visit);
  EXPECT_EQ(ReadUsers()[0].TimeLeft, 110) << "the chips counted once";
  EXPECT_EQ(OnDisk(1).Account[kRed], 5);
  EXPECT_EQ(OnDisk(0).Account[kRed], 15);
}

TEST_F(GiftTest, AGiftToOneselfIsRefusedAndNothingIsWritten) {
  visit.gambler.Account[kRed] = 50;
  const std::vector<uint8_t> gamblers = FileBytes("GAMBLERS.VTR");
  const std::vector<uint8_t> users = FileBytes("USERS.DAT");
  const Holdings before = Now();
  Run('1', "sysop\r");
  EXPECT_NE(MessageAt(kToOneself), std::string::npos) << Output();
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(FileBytes("GAMBLERS.VTR"), gamblers);
  EXPECT_EQ(FileBytes("USERS.DAT"), users);
}

TEST_F(GiftTest, TheNameLineIsBlankedAfterTheSearch) {
  visit.gambler.Account[kRed] = 50;
  Run('1', "NOBODY\r");
  const size_t blanked = Output().find("\x1b[24;18H\x1b[0;0;34;44m" + std::string(60, ' '));
  ASSERT_NE(blanked, std::string::npos) << "60 blanks in blue on blue";
  ASSERT_NE(MessageAt(kNotAMember), std::string::npos);
  EXPECT_LT(Output().find("Please Enter User Name : "), blanked);
  EXPECT_LT(blanked, MessageAt(kNotAMember));
}

// Every refusal leaves both gamblers' records on disk and the visit's holdings as they were.
struct GiftRefusalCase {
  const char* name;
  std::function<void(Visit&)> arrange;
  std::string keys;
  std::string message;
};

void PrintTo(const GiftRefusalCase& c, std::ostream* out) { *out << c.name; }

class GiftRefusalTest : public GiftTest, public ::testing::WithParamInterface<GiftRefusalCase> {};

TEST_P(GiftRefusalTest, ChangesNothing) {
  const GiftRefusalCase& c = GetParam();
  if (c.arrange) c.arrange(visit);
  const std::vector<uint8_t> gamblers = FileBytes("GAMBLERS.VTR");
  const std::vector<uint8_t> users = FileBytes("USERS.DAT");
  const Holdings before = Now();
  Run('3', c.keys);
  EXPECT_NE(MessageAt(c.message), std::string::npos) << Output();
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(FileBytes("GAMBLERS.VTR"), gamblers);
  EXPECT_EQ(FileBytes("USERS.DAT"), users);
  EXPECT_EQ(MessageLine(), FitText("Waiting For Your Command", 60));
}

void GiveBlue(Visit& visit) { visit.gambler.Account[kBlue] = 80; }

INSTANTIATE_TEST_SUITE_P(
    Refusals, GiftRefusalTest,
    ::testing::Values(
        GiftRefusalCase{"ABbsUserWhoNeverPlayed", GiveBlue, "john smith-jones\r", kNotAMember},
        GiftRefusalCase{"AnUnknownName", GiveBlue, "NOBODY\r", kNotAMember},
        GiftRefusalCase{"NoNameAtAll", GiveBlue, "\r", kNotAMember},
        GiftRefusalCase{"ANameWithATrailingBlank", GiveBlue, "MARY LOU \r", kNotAMember},
        GiftRefusalCase{"TheNameIsAskedAlsoWithAnEmptyAccount", nullptr, "MARY LOU\r", kNoFunds},
        GiftRefusalCase{"TheDayMaximumReached",
                        [](Visit& v) {
                          GiveBlue(v);
                          v.gambler.WithdrawnToday[kBlue] = 100;
                        },
                        "MARY LOU\r", kWithdrawLimitReached},
        GiftRefusalCase{"AmountPassesTheDayMaximum",
                        [](Visit& v) {
                          GiveBlue(v);
                          v.gambler.WithdrawnToday[kBlue] = 50;
                        },
                        "MARY LOU\r51\r", kPassesWithdrawLimit},
        GiftRefusalCase{"AmountLargerThanTheAccount", GiveBlue, "MARY LOU\r81\r", kPassesOwnings}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GiftTest, EnterOnNothingGivesNothing) {
  GiveBlue(visit);
  const std::vector<uint8_t> gamblers = FileBytes("GAMBLERS.VTR");
  const Holdings before = Now();
  Run('3', "MARY LOU\r\r");
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(FileBytes("GAMBLERS.VTR"), gamblers);
  EXPECT_EQ(Output().find("Sorry"), std::string::npos);
}

TEST_F(GiftTest, FindBankMemberKeepsTheCallersOwnRecords) {
  const BbsUserRecord user = visit.user;
  const GamblerRecord gambler = visit.gambler;
  terminal.Keys("mary lou\r");
  std::optional<BankMember> member = FindBankMember(visit);
  ASSERT_TRUE(member.has_value());
  EXPECT_EQ(member->RecipientIndex, 0u);
  EXPECT_EQ(member->RecipientRecord.Name, "MARY LOU");
  EXPECT_EQ(member->RecipientRecord.Account, Mary().Account);
  EXPECT_EQ(Encode(visit.user), Encode(user));
  EXPECT_EQ(Encode(visit.gambler), Encode(gambler));
}

}  // namespace
}  // namespace vtr::testing

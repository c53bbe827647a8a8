/*
 * Checks the merging of a record that two nodes changed at once, first for the casino's gamblers,
 * then for the BBS users. A test starts from one base record and applies three changes to copies
 * of it: what this node did, what the other node wrote, and what should come out. The merge gets
 * the base, ours and theirs, and its encoded result must equal the encoded expectation. Amounts
 * and counters take theirs plus this node's own change, held within the field's range, while other
 * fields are taken whole from one side.
 */
#include "store/gambler_merge.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace vtr {
namespace {

// A gambler as this node read the record at login.
GamblerRecord Base() {
  // The values leave room to move both ways. Green's 65000 is only 535 below the 16-bit limit, and
  // the roulette plays and the blackjack loss are not zero, so adding whole values instead of
  // changes would give wrong sums.
  GamblerRecord base;
  base.Name = "MARY LOU";
  base.Loan = {10, 0, 0};
  base.Account = {100, 200, 65000};
  base.DepositedToday = {5, 0, 0};
  base.PlaysToday[kRoulette] = 3;
  base.WinningsToday[kRed][kBlackJack] = -50;
  base.LastMonth = 3;
  base.LastDay = 14;
  return base;
}

using Change = std::function<void(GamblerRecord&)>;

// Each function edits its own copy of the base, so a case names only the fields that matter and
// the rest must come through the merge unchanged.
struct MergeCase {
  const char* name;
  Change ours;      // what this node did during the visit
  Change theirs;    // what another node wrote meanwhile
  // Also applied to the base, not to ours or theirs, so it has to state the effect of both sides.
  Change expected;  // the merged record, from the base
};

void PrintTo(const MergeCase& c, std::ostream* out) { *out << c.name; }

class GamblerMergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(GamblerMergeTest, BothNodesChangesAreKept) {
  const MergeCase& c = GetParam();
  const GamblerRecord base = Base();
  // Three separate copies: a change made for one side must not reach another or the base.
  GamblerRecord ours = base, theirs = base, expected = base;
  c.ours(ours);
  c.theirs(theirs);
  c.expected(expected);
  GamblerRecord merged = MergeGamblerRecord(base, ours, theirs);
  // Comparing the encoded records covers all that goes into the file, so a field the case does not
  // mention cannot change unnoticed.
  EXPECT_EQ(Encode(merged), Encode(expected));
}

auto Nothing = [](GamblerRecord&) {};

// For amounts the result is theirs + (ours - base). Red starts at 100: a gift makes theirs 125,
// this node lost 30, and 95 remains. Green gives 65100 + 500 = 65600, held at 65535. Blue gives
// 150 - 200 = -50, held at 0; without the limits both would wrap around in 16 bits. LastDay is no
// amount: when both sides changed it, ours is kept, so 15 wins over 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, GamblerMergeTest,
    ::testing::Values(MergeCase{.name = "NobodyElseChangedIt",
                                .ours = [](GamblerRecord& g) { g.Account[kRed] = 40; },
                                .theirs = Nothing,
                                .expected = [](GamblerRecord& g) { g.Account[kRed] = 40; }},
                      MergeCase{.name = "AGiftWhileThisNodePlayed",
                                .ours = [](GamblerRecord& g) { g.Account[kRed] -= 30; },
                                .theirs = [](GamblerRecord& g) { g.Account[kRed] += 25; },
                                .expected = [](GamblerRecord& g) { g.Account[kRed] = 95; }},
                      MergeCase{.name = "AGiftStopsAt65535",
                                .ours = [](GamblerRecord& g) { g.Account[kGreen] += 500; },
                                .theirs = [](GamblerRecord& g) { g.Account[kGreen] += 100; },
                                .expected = [](GamblerRecord& g) { g.Account[kGreen] = 65535; }},
                      MergeCase{.name = "AnAccountNeverGoesBelowZero",
                                .ours = [](GamblerRecord& g) { g.Account[kBlue] = 0; },
                                .theirs = [](GamblerRecord& g) { g.Account[kBlue] = 150; },
                                .expected = [](GamblerRecord& g) { g.Account[kBlue] = 0; }},
                      MergeCase{.name = "TheSameGamblerOnTwoNodesAddsBothDays",
                                .ours =
                                    [](GamblerRecord& g) {
                                      // Three plays at login become 5 here and 7 in the file; 7 +
                                      // 2 gives 9, so no play is lost or counted twice.
                                      g.PlaysToday[kRoulette] += 2;
                                      // The base is -50 and the file now says 250; taking off this
                                      // node's loss of 100 leaves 150.
                                      g.WinningsToday[kRed][kBlackJack] -= 100;
                                      // Paying back the loan is a change of -10, and theirs still
                                      // holds 10, which makes 0.
                                      g.Loan[kRed] = 0;
                                    },
                                .theirs =
                                    [](GamblerRecord& g) {
                                      g.PlaysToday[kRoulette] += 4;
                                      g.WinningsToday[kRed][kBlackJack] += 300;
                                      // Only the other node deposited, so its 25 stands as it is.
                                      g.DepositedToday[kRed] += 20;
                                    },
                                .expected =
                                    [](GamblerRecord& g) {
                                      g.PlaysToday[kRoulette] = 9;
                                      g.WinningsToday[kRed][kBlackJack] = 150;
                                      g.Loan[kRed] = 0;
                                      g.DepositedToday[kRed] = 25;
                                    }},
                      MergeCase{
                          .name = "WinningsStayInsideTheirThirtyTwoBits",
                          .ours =
                              [](GamblerRecord& g) {
                                // The base is 0 here, so the change is the full 2147483647. Added
                                // to theirs, 1000, it passes the 32-bit limit, so the sum needs a
                                // wider type before it is cut back to the maximum.
                                g.WinningsToday[kBlue][kPoker] =
                                    std::numeric_limits<int32_t>::max();
                              },
                          .theirs = [](GamblerRecord& g) { g.WinningsToday[kBlue][kPoker] = 1000; },
                          .expected =
                              [](GamblerRecord& g) {
                                g.WinningsToday[kBlue][kPoker] =
                                    std::numeric_limits<int32_t>::max();
                              }},
                      MergeCase{.name = "AFieldOnlyTheyChangedIsTheirs",
                                .ours = [](GamblerRecord& g) { g.Account[kRed] = 1; },
                                .theirs =
                                    [](GamblerRecord& g) {
                                      // This node left both fields as in the base. Writing its own
                                      // copy back would undo the gift mark and set the month back
                                      // to 3.
                                      g.BirthdayGiftGiven = 1;
                                      g.LastMonth = 4;
                                    },
                                .expected =
                                    [](GamblerRecord& g) {
                                      g.Account[kRed] = 1;
                                      g.BirthdayGiftGiven = 1;
                                      g.LastMonth = 4;
                                    }},
                      MergeCase{.name = "AFieldBothChangedIsOurs",
                                .ours = [](GamblerRecord& g) { g.LastDay = 15; },
                                .theirs = [](GamblerRecord& g) { g.LastDay = 16; },
                                .expected = [](GamblerRecord& g) { g.LastDay = 15; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A BBS user as this node read the record at login; byte 1000 stands for a field only the BBS
// knows.
BbsUserRecord BaseUser() {
  // Each credit starts well inside its range, so a case reaches a limit only when it means to.
  BbsUserRecord base;
  base.Name = "MARY LOU";
  base.Birthday = "12-24-70";
  base.TimeLeft = 60;
  base.FilePoints = 80;
  base.DownloadedKbToday = 100;
  // Set through raw because no named field is used for it; the merge has to carry such bytes along
  // as well.
  base.raw[1000] = 7;
  // Encoding and decoding gives the record the form it has after a read from the file, with named
  // fields and raw bytes in agreement.
  return DecodeBbsUserRecord(Encode(base));
}

using UserChange = std::function<void(BbsUserRecord&)>;

// Works like MergeCase, with the three functions applied to separate copies of BaseUser.
struct UserMergeCase {
  const char* name;
  UserChange ours;
  UserChange theirs;
  UserChange expected;
};

// Shows the case by name in a failure, where GoogleTest would otherwise print the struct's bytes.
void PrintTo(const UserMergeCase& c, std::ostream* out) { *out << c.name; }

class BbsUserMergeTest : public ::testing::TestWithParam<UserMergeCase> {};

TEST_P(BbsUserMergeTest, CreditsMoveByThisNodesOwnChange) {
  const UserMergeCase& c = GetParam();
  // BaseUser builds a new record on each call, so the copies share nothing.
  BbsUserRecord ours = BaseUser(), theirs = BaseUser(), expected = BaseUser();
  c.ours(ours);
  c.theirs(theirs);
  c.expected(expected);
  // The comparison takes in the whole encoded user record, including the bytes that belong to the
  // BBS.
  EXPECT_EQ(Encode(MergeBbsUserRecord(BaseUser(), ours, theirs)), Encode(expected));
}

auto NoChange = [](BbsUserRecord&) {};

// Credits follow the same sum. From 60 minutes, two deposits of 10 give 50 - 10 = 40; keeping
// either side's value would leave 50 and lose one. The names go straight to GoogleTest, so they
// may hold no spaces and must differ from each other.
INSTANTIATE_TEST_SUITE_P(
    Cases, BbsUserMergeTest,
    ::testing::Values(UserMergeCase{.name = "NobodyElseChangedIt",
                                    .ours = [](BbsUserRecord& u) { u.TimeLeft = 50; },
                                    .theirs = NoChange,
                                    .expected = [](BbsUserRecord& u) { u.TimeLeft = 50; }},
                      // Two nodes took 10 minutes each: both deposits count, none is put back.
                      UserMergeCase{.name = "TwoDepositsOfTheSameMinutesBothCount",
                                    .ours = [](BbsUserRecord& u) { u.TimeLeft -= 10; },
                                    .theirs = [](BbsUserRecord& u) { u.TimeLeft -= 10; },
                                    .expected = [](BbsUserRecord& u) { u.TimeLeft = 40; }},
                      UserMergeCase{.name = "EachCreditMovesOnItsOwn",
                                    .ours =
                                        [](BbsUserRecord& u) {
                                          // File points go from 80 to 75 in the file, and this
                                          // node's 30 makes 105.
                                          u.FilePoints += 30;
                                          // Downloads stand at 110 in the file, and this node's
                                          // -40 makes 70. At the limits, 1000 + 32707 minutes is
                                          // held at 32767, and 20 - 100 downloaded is held at 0.
                                          u.DownloadedKbToday -= 40;
                                        },
                                    .theirs =
                                        [](BbsUserRecord& u) {
                                          u.FilePoints -= 5;
                                          u.DownloadedKbToday += 10;
                                        },
                                    .expected =
                                        [](BbsUserRecord& u) {
                                          u.FilePoints = 105;
                                          u.DownloadedKbToday = 70;
                                        }},
                      UserMergeCase{.name = "MinutesStopAt32767",
                                    .ours = [](BbsUserRecord& u) { u.TimeLeft = 32767; },
                                    .theirs = [](BbsUserRecord& u) { u.TimeLeft = 1000; },
                                    .expected = [](BbsUserRecord& u) { u.TimeLeft = 32767; }},
                      UserMergeCase{.name = "DownloadsNeverGoBelowZero",
                                    .ours = [](BbsUserRecord& u) { u.DownloadedKbToday = 0; },
                                    .theirs = [](BbsUserRecord& u) { u.DownloadedKbToday = 20; },
                                    .expected = [](BbsUserRecord& u) { u.DownloadedKbToday = 0; }},
                      UserMergeCase{.name = "TheBbsOwnFieldsAreAsTheFileHoldsThemNow",
                                    .ours = [](BbsUserRecord& u) { u.TimeLeft = 55; },
                                    .theirs =
                                        [](BbsUserRecord& u) {
                                          // Changes one byte without a named field and one field
                                          // with a name; both must come from the file as it is
                                          // now, not from the copy read at login.
                                          u.raw[1000] = 9;
                                          u.SecurityLevel = 20;
                                        },
                                    .expected =
                                        [](BbsUserRecord& u) {
                                          // The other node left TimeLeft at 60, so this node's -5
                                          // gives 55 beside the BBS's new values.
                                          u.TimeLeft = 55;
                                          u.raw[1000] = 9;
                                          u.SecurityLevel = 20;
                                        }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vtr

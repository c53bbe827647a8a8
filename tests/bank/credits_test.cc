// The credit arithmetic that a commit writes: the chips in hand back in credits and, on
// Synchronet, the kilobytes the visit deposited back in the credits.
#include "bank/credits.h"

#include <gtest/gtest.h>

#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

constexpr ByColour<uint8_t> kRates = {10, 1, 2};

VisitCredits Holding(CreditSource source, ByColour<int32_t> chips) {
  VisitCredits credits;
  credits.source = source;
  credits.user = TestUser("MARY LOU", 30, 40, 100, 10);
  credits.KbLeftToday = 400;
  credits.synchronet.minutes = {60, -5};
  credits.synchronet.kilobytes = {300, -50};
  credits.ChipsInHand = chips;
  return credits;
}

// 25 Red chips at 10 a minute give 2 minutes (the 5 over are lost), 7 Blue 7 file points, 9
// Green at 2 a kilobyte 4 kilobytes: into the record's fields, or on Synchronet into the minute
// bank's and the credits' change.
TEST(CreditArithmeticTest, ChipsGoBackIntoTheBoardsOwnCredits) {
  const VisitCredits record =
      WithChipsReturned(Holding(CreditSource::kBbsRecord, {25, 7, 9}), kRates);
  EXPECT_EQ(record.user.TimeLeft, 32);
  EXPECT_EQ(record.user.FilePoints, 47);
  EXPECT_EQ(record.user.DownloadedKbToday, 96);
  EXPECT_EQ(record.KbLeftToday, 404);
  EXPECT_EQ(record.ChipsInHand, (ByColour<int32_t>{0, 0, 0}));

  const VisitCredits board =
      WithChipsReturned(Holding(CreditSource::kSynchronet, {25, 7, 9}), kRates);
  EXPECT_EQ(board.synchronet.minutes.change, -3);
  EXPECT_EQ(board.synchronet.kilobytes.change, -46);
  EXPECT_EQ(board.user.TimeLeft, 30) << "the record's minutes are the board's time, untouched";
  EXPECT_EQ(board.user.FilePoints, 47);
  EXPECT_EQ(board.user.DownloadedKbToday, 100);
}

// A commit on Synchronet gives back what the visit deposited and the account still holds, no
// more than the account holds; elsewhere the account is committed as it is.
TEST(CreditArithmeticTest, ACommitGivesTheVisitsKilobyteDepositsBack) {
  struct Case {
    const char* name;
    CreditSource source;
    int32_t deposited;
    uint16_t account;
    uint16_t account_after;
    int64_t change_after;
  };
  const Case cases[] = {
      {"AllStillHeld", CreditSource::kSynchronet, 50, 80, 30, 0},
      {"PartSpent", CreditSource::kSynchronet, 50, 20, 0, -30},
      {"NothingDeposited", CreditSource::kSynchronet, 0, 80, 80, -50},
      {"TheCasinosOwn", CreditSource::kCasinoOwn, 0, 80, 80, -50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VisitCredits credits = Holding(c.source, {0, 0, 0});
    credits.synchronet.deposited_kilobytes = c.deposited;
    GamblerRecord gambler = KnownGambler("MARY LOU");
    gambler.Account[kGreen] = c.account;
    const CommittedHoldings committed = AsCommitted(credits, gambler, kRates);
    EXPECT_EQ(committed.gambler.Account[kGreen], c.account_after);
    EXPECT_EQ(committed.credits.synchronet.kilobytes.change, c.change_after);
    EXPECT_EQ(committed.credits.synchronet.deposited_kilobytes, 0);
  }
}

}  // namespace
}  // namespace vtr::testing

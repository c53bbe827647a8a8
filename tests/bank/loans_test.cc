#include "bank/loans.h"

#include <gtest/gtest.h>

#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

struct Credits {
  ByColour<uint16_t> loan;
  int16_t time_left;
  int16_t file_points;
  int32_t kb_left_today;
  uint16_t downloaded_kb_today;
  friend bool operator==(const Credits&, const Credits&) = default;
};

void PrintTo(const Credits& c, std::ostream* out) {
  *out << "loan " << c.loan[0] << "/" << c.loan[1] << "/" << c.loan[2] << ", time " << c.time_left
       << ", points " << c.file_points << ", kb left " << c.kb_left_today << ", downloaded "
       << c.downloaded_kb_today;
}

struct RepayCase {
  const char* what;
  Credits before;
  Credits after;
};

class RepayLoansTest : public VisitFixture, public ::testing::WithParamInterface<RepayCase> {};

TEST_P(RepayLoansTest, EachLoanIsTakenFromItsCreditAsFarAsItReaches) {
  const RepayCase& c = GetParam();
  visit.gambler.Loan = c.before.loan;
  visit.user.TimeLeft = c.before.time_left;
  visit.user.FilePoints = c.before.file_points;
  visit.KbLeftToday = c.before.kb_left_today;
  visit.user.DownloadedKbToday = c.before.downloaded_kb_today;
  visit.gambler.Account = {11, 22, 33};

  RepayLoans(visit);
  Credits after{visit.gambler.Loan, visit.user.TimeLeft, visit.user.FilePoints, visit.KbLeftToday,
                visit.user.DownloadedKbToday};
  EXPECT_EQ(after, c.after);
  EXPECT_EQ(visit.gambler.Account, (ByColour<uint16_t>{11, 22, 33}));  // never from the bank
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepayLoansTest,
    ::testing::Values(
        RepayCase{"time covered", {{30, 0, 0}, 100, 5, 10, 0}, {{0, 0, 0}, 70, 5, 10, 0}},
        RepayCase{"time partly covered", {{30, 0, 0}, 20, 5, 10, 0}, {{10, 0, 0}, 0, 5, 10, 0}},
        RepayCase{"time exactly covered", {{30, 0, 0}, 30, 5, 10, 0}, {{0, 0, 0}, 0, 5, 10, 0}},
        RepayCase{"file points", {{0, 500, 0}, 60, 200, 10, 0}, {{0, 300, 0}, 60, 0, 10, 0}},
        RepayCase{"kilobytes partly covered",
                  {{0, 0, 300}, 60, 5, 200, 800},
                  {{0, 0, 100}, 60, 5, 0, 1000}},
        RepayCase{"kilobytes covered", {{0, 0, 50}, 60, 5, 200, 800}, {{0, 0, 0}, 60, 5, 150, 850}},
        RepayCase{"all three at once, independently",
                  {{30, 500, 300}, 100, 200, 200, 0},
                  {{0, 300, 100}, 70, 0, 0, 200}},
        RepayCase{"the largest loan against the largest credit",
                  {{65535, 65535, 0}, 32767, 32767, 0, 0},
                  {{32768, 32768, 0}, 0, 0, 0, 0}},
        RepayCase{"credits below zero repay nothing",
                  {{30, 40, 50}, -5, -1, -200, 1200},
                  {{30, 40, 50}, -5, -1, -200, 1200}},
        RepayCase{
            "zero credits repay nothing", {{30, 40, 50}, 0, 0, 0, 7}, {{30, 40, 50}, 0, 0, 0, 7}},
        RepayCase{"downloads stop at 65535",
                  {{0, 0, 100}, 1, 1, 100, 65500},
                  {{0, 0, 0}, 1, 1, 0, 65535}},
        RepayCase{"no loans change nothing",
                  {{0, 0, 0}, 100, 200, 300, 400},
                  {{0, 0, 0}, 100, 200, 300, 400}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace vtr::testing

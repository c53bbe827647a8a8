#include "bank/loans.h"

#include <gtest/gtest.h>

#include "support/bank_fixture.h"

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

constexpr char kNotEnoughFunds[] = "Sorry Not Enough Funds                  ";
constexpr char kTooHigh[] = "Sorry Amount To High                    ";
constexpr char kLent[] = "One Moment, Transferring Loans          ";

// account, loan ratio, debt ceiling, debt
void Arrange(Visit& visit, ChipColour colour, uint16_t account, uint16_t ratio, uint16_t ceiling,
             uint16_t debt) {
  visit.gambler.Account[colour] = account;
  visit.setup.LoanRatio[colour] = ratio;
  visit.setup.MaxLoan[colour] = ceiling;
  visit.gambler.Loan[colour] = debt;
}

class BankLoanTest : public BankFixture, public ::testing::WithParamInterface<BankCase> {};

TEST_P(BankLoanTest, LendsIntoTheAccountOrRefusesWithoutAChange) { RunCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Loans, BankLoanTest,
    ::testing::Values(BankCase{.name = "TheMaximumRaisesAccountAndDebt",
                               .arrange = [](Visit& v) { Arrange(v, kRed, 999, 4, 1000, 0); },
                               .key = '#',
                               .keys = "249\r",
                               .message = kLent,
                               .change =
                                   [](Holdings& h) {
                                     h.Account[kRed] += 249;
                                     h.Loan[kRed] += 249;
                                   }},
                      BankCase{.name = "TheRoomUnderTheCeilingIsTheMaximum",
                               .arrange = [](Visit& v) { Arrange(v, kBlue, 1000, 2, 300, 200); },
                               .key = '%',
                               .keys = "100\r",
                               .message = kLent,
                               .change =
                                   [](Holdings& h) {
                                     h.Account[kBlue] += 100;
                                     h.Loan[kBlue] += 100;
                                   }},
                      BankCase{.name = "MoreThanTheMaximum",
                               .arrange = [](Visit& v) { Arrange(v, kBlue, 1000, 2, 300, 200); },
                               .key = '%',
                               .keys = "101\r",
                               .message = kTooHigh},
                      BankCase{.name = "EnterOnNothingChangesNothing",
                               .arrange = [](Visit& v) { Arrange(v, kGreen, 1000, 2, 300, 0); },
                               .key = '^',
                               .keys = "\r"},
                      BankCase{.name = "DebtAtTheCeiling",
                               .arrange = [](Visit& v) { Arrange(v, kGreen, 1000, 2, 300, 300); },
                               .key = '^',
                               .message = kNotEnoughFunds},
                      BankCase{.name = "DebtAboveALoweredCeiling",
                               .arrange = [](Visit& v) { Arrange(v, kRed, 1000, 2, 100, 150); },
                               .key = '#',
                               .message = kNotEnoughFunds},
                      BankCase{.name = "RatioLargerThanTheHolding",
                               .arrange = [](Visit& v) { Arrange(v, kRed, 3, 4, 1000, 0); },
                               .key = '#',
                               .message = kNotEnoughFunds},
                      BankCase{.name = "EmptyAccount",
                               .arrange = [](Visit& v) { Arrange(v, kRed, 0, 1, 1000, 0); },
                               .key = '#',
                               .message = kNotEnoughFunds},
                      BankCase{.name = "RatioZeroLendsNothing",
                               .arrange = [](Visit& v) { Arrange(v, kBlue, 1000, 0, 1000, 0); },
                               .key = '%',
                               .message = kNotEnoughFunds},
                      BankCase{.name = "TheAccountNeverPasses65535",
                               .arrange = [](Visit& v) { Arrange(v, kGreen, 65000, 1, 65535, 0); },
                               .key = '^',
                               .keys = "536\r",
                               .message = kTooHigh}),
    CaseName);

struct LoanMaximumCase {
  const char* name;
  uint16_t account, ratio, ceiling, debt;
  const char* prompt;
};

void PrintTo(const LoanMaximumCase& c, std::ostream* out) { *out << c.name; }

class LoanPromptTest : public BankFixture, public ::testing::WithParamInterface<LoanMaximumCase> {};

TEST_P(LoanPromptTest, ShowsTheMaximum) {
  const LoanMaximumCase& c = GetParam();
  Arrange(visit, kRed, c.account, c.ratio, c.ceiling, c.debt);
  const std::string prompt = c.prompt;
  terminal.Then([&] {
    EXPECT_EQ(Text(18, 24, int(prompt.size())), prompt);
    EXPECT_EQ(console.cursor_column(), 18 + int(prompt.size()));
  });
  Run('#', "\r");
}

INSTANTIATE_TEST_SUITE_P(Maxima, LoanPromptTest,
                         ::testing::Values(LoanMaximumCase{"TheHoldingDividedByTheRatio", 999, 4,
                                                           1000, 0, "Please Enter Amount (249) : "},
                                           LoanMaximumCase{"TheRoomUnderTheCeiling", 1000, 2, 300,
                                                           200, "Please Enter Amount (100) : "},
                                           LoanMaximumCase{"TheRoomUnder65535", 65000, 1, 65535, 0,
                                                           "Please Enter Amount (535) : "}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vtr::testing

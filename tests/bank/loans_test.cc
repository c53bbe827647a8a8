/*
 * Checks how loans in three colours are paid back from a visit's credits and how new ones are lent
 * at the bank. The repayment half fills a visit from a table row, calls RepayLoans once and
 * compares loans, credits and bank accounts afterwards. The lending half plays a command key and
 * typed digits against the bank, where the expected limit is the smallest of three numbers:
 * account divided by ratio, ceiling less debt, and 65535 less account. Both lending tables set
 * these numbers through Arrange; the first looks at the outcome, the second at the maximum offered
 * in the prompt.
 */
#include "bank/loans.h"

#include <gtest/gtest.h>

#include "support/bank_fixture.h"
#include "support/test_names.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

// The loans and the credits that pay them, held as one value so that before and after can be
// compared whole. Loan index 0 is paid from the time, index 1 from the file points and index 2
// from the kilobytes, as the rows with a single loan show.
struct Credits {
  ByColour<uint16_t> loan;
  // Signed, like the two credits after it, because a credit can be overdrawn: one row starts with
  // -5, -1 and -200.
  int16_t time_left;
  int16_t file_points;
  int32_t kb_left_today;
  // Moves against kb_left_today: the kilobytes a repayment takes from there are added here, up to
  // the 65535 the type can hold.
  uint16_t downloaded_kb_today;
  // Compares all the members, so a row also fails when a credit with no loan to pay has moved.
  friend bool operator==(const Credits&, const Credits&) = default;
};

// Googletest finds this overload through the namespace of the type and uses it in failure
// messages; without it a Credits value would be printed as raw bytes.
void PrintTo(const Credits& c, std::ostream* out) {
  *out << "loan " << c.loan[0] << "/" << c.loan[1] << "/" << c.loan[2] << ", time " << c.time_left
       << ", points " << c.file_points << ", kb left " << c.kb_left_today << ", downloaded "
       << c.downloaded_kb_today;
}

struct RepayCase {
  // Also the source of the test's name, by way of TestName, so it has to differ from row to row:
  // googletest stops on duplicate parameter names.
  const char* what;
  Credits before;
  Credits after;
};

void PrintTo(const RepayCase& c, std::ostream* out) { *out << c.what; }

// Built on the visit fixture and not the bank one, since RepayLoans is called directly and no key
// is typed.
class RepayLoansTest : public VisitFixture, public ::testing::WithParamInterface<RepayCase> {};

TEST_P(RepayLoansTest, EachLoanIsTakenFromItsCreditAsFarAsItReaches) {
  const RepayCase& c = GetParam();
  // The loans and all four credit values are written before the call, zeros included, so that no
  // default from the fixture can decide the result.
  visit.gambler.Loan = c.before.loan;
  visit.user.TimeLeft = c.before.time_left;
  visit.user.FilePoints = c.before.file_points;
  visit.KbLeftToday = c.before.kb_left_today;
  visit.user.DownloadedKbToday = c.before.downloaded_kb_today;
  // Three different balances, none of them zero, so that a repayment taken from an account, or two
  // accounts exchanged, would show in the last check.
  visit.gambler.Account = {11, 22, 33};

  RepayLoans(visit);
  // The values follow the member order of Credits. Braces refuse narrowing, so this stops
  // compiling if a field of the visit becomes wider than its member here.
  Credits after{visit.gambler.Loan, visit.user.TimeLeft, visit.user.FilePoints, visit.KbLeftToday,
                visit.user.DownloadedKbToday};
  EXPECT_EQ(after, c.after);
  EXPECT_EQ(visit.gambler.Account, (ByColour<uint16_t>{11, 22, 33}));  // never from the bank
}

// The repayment is the smaller of loan and credit, and nothing when the credit is zero or below. A
// loan of 30 against 20 minutes leaves 10 owed and no time. Without the test for negatives, a loan
// of 30 and a time of -5 would become 35 and 0. In the largest row 65535 - 32767 leaves 32768,
// which fits the unsigned loan but no signed 16-bit value. For the downloads 65500 + 100 would
// wrap to 64, so 65535 is expected, while loan and kilobytes left still fall by the full 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepayLoansTest,
    ::testing::Values(RepayCase{.what = "time covered",
                                .before = {.loan = {30, 0, 0},
                                           .time_left = 100,
                                           .file_points = 5,
                                           .kb_left_today = 10,
                                           .downloaded_kb_today = 0},
                                .after = {.loan = {0, 0, 0},
                                          .time_left = 70,
                                          .file_points = 5,
                                          .kb_left_today = 10,
                                          .downloaded_kb_today = 0}},
                      RepayCase{.what = "time partly covered",
                                .before = {.loan = {30, 0, 0},
                                           .time_left = 20,
                                           .file_points = 5,
                                           .kb_left_today = 10,
                                           .downloaded_kb_today = 0},
                                .after = {.loan = {10, 0, 0},
                                          .time_left = 0,
                                          .file_points = 5,
                                          .kb_left_today = 10,
                                          .downloaded_kb_today = 0}},
                      RepayCase{.what = "time exactly covered",
                                .before = {.loan = {30, 0, 0},
                                           .time_left = 30,
                                           .file_points = 5,
                                           .kb_left_today = 10,
                                           .downloaded_kb_today = 0},
                                .after = {.loan = {0, 0, 0},
                                          .time_left = 0,
                                          .file_points = 5,
                                          .kb_left_today = 10,
                                          .downloaded_kb_today = 0}},
                      RepayCase{.what = "file points",
                                .before = {.loan = {0, 500, 0},
                                           .time_left = 60,
                                           .file_points = 200,
                                           .kb_left_today = 10,
                                           .downloaded_kb_today = 0},
                                .after = {.loan = {0, 300, 0},
                                          .time_left = 60,
                                          .file_points = 0,
                                          .kb_left_today = 10,
                                          .downloaded_kb_today = 0}},
                      RepayCase{.what = "kilobytes partly covered",
                                .before = {.loan = {0, 0, 300},
                                           .time_left = 60,
                                           .file_points = 5,
                                           .kb_left_today = 200,
                                           .downloaded_kb_today = 800},
                                .after = {.loan = {0, 0, 100},
                                          .time_left = 60,
                                          .file_points = 5,
                                          .kb_left_today = 0,
                                          .downloaded_kb_today = 1000}},
                      RepayCase{.what = "kilobytes covered",
                                .before = {.loan = {0, 0, 50},
                                           .time_left = 60,
                                           .file_points = 5,
                                           .kb_left_today = 200,
                                           .downloaded_kb_today = 800},
                                .after = {.loan = {0, 0, 0},
                                          .time_left = 60,
                                          .file_points = 5,
                                          .kb_left_today = 150,
                                          .downloaded_kb_today = 850}},
                      RepayCase{.what = "all three at once, independently",
                                .before = {.loan = {30, 500, 300},
                                           .time_left = 100,
                                           .file_points = 200,
                                           .kb_left_today = 200,
                                           .downloaded_kb_today = 0},
                                .after = {.loan = {0, 300, 100},
                                          .time_left = 70,
                                          .file_points = 0,
                                          .kb_left_today = 0,
                                          .downloaded_kb_today = 200}},
                      RepayCase{.what = "the largest loan against the largest credit",
                                .before = {.loan = {65535, 65535, 0},
                                           .time_left = 32767,
                                           .file_points = 32767,
                                           .kb_left_today = 0,
                                           .downloaded_kb_today = 0},
                                .after = {.loan = {32768, 32768, 0},
                                          .time_left = 0,
                                          .file_points = 0,
                                          .kb_left_today = 0,
                                          .downloaded_kb_today = 0}},
                      RepayCase{.what = "credits below zero repay nothing",
                                .before = {.loan = {30, 40, 50},
                                           .time_left = -5,
                                           .file_points = -1,
                                           .kb_left_today = -200,
                                           .downloaded_kb_today = 1200},
                                .after = {.loan = {30, 40, 50},
                                          .time_left = -5,
                                          .file_points = -1,
                                          .kb_left_today = -200,
                                          .downloaded_kb_today = 1200}},
                      RepayCase{.what = "zero credits repay nothing",
                                .before = {.loan = {30, 40, 50},
                                           .time_left = 0,
                                           .file_points = 0,
                                           .kb_left_today = 0,
                                           .downloaded_kb_today = 7},
                                .after = {.loan = {30, 40, 50},
                                          .time_left = 0,
                                          .file_points = 0,
                                          .kb_left_today = 0,
                                          .downloaded_kb_today = 7}},
                      RepayCase{.what = "downloads stop at 65535",
                                .before = {.loan = {0, 0, 100},
                                           .time_left = 1,
                                           .file_points = 1,
                                           .kb_left_today = 100,
                                           .downloaded_kb_today = 65500},
                                .after = {.loan = {0, 0, 0},
                                          .time_left = 1,
                                          .file_points = 1,
                                          .kb_left_today = 0,
                                          .downloaded_kb_today = 65535}},
                      RepayCase{.what = "no loans change nothing",
                                .before = {.loan = {0, 0, 0},
                                           .time_left = 100,
                                           .file_points = 200,
                                           .kb_left_today = 300,
                                           .downloaded_kb_today = 400},
                                .after = {.loan = {0, 0, 0},
                                          .time_left = 100,
                                          .file_points = 200,
                                          .kb_left_today = 300,
                                          .downloaded_kb_today = 400}}),
    [](const auto& info) { return TestName(info.param.what); });

// Expected when the maximum comes to zero. The rows with this message script no digits, because
// the refusal comes before an amount is typed. The blanks bring all three messages to 40
// characters and are part of the expected text.
constexpr char kNotEnoughFunds[] = "Sorry Not Enough Funds                  ";
// Expected when the typed amount is above the maximum, even by one: 101 where 100 is allowed.
constexpr char kTooHigh[] = "Sorry Amount To High                    ";
// Expected after an amount from one up to and including the maximum.
constexpr char kLent[] = "One Moment, Transferring Loans          ";

// account, loan ratio, debt ceiling, debt
void Arrange(Visit& visit, ChipColour colour, uint16_t account, uint16_t ratio, uint16_t ceiling,
             uint16_t debt) {
  // Sets one colour and leaves the other two as they were. The four numbers share a type, so
  // exchanged arguments would compile and merely test something else.
  visit.gambler.Account[colour] = account;
  visit.setup.LoanRatio[colour] = ratio;
  visit.setup.MaxLoan[colour] = ceiling;
  // May be larger than the ceiling. With a debt of 150 under a ceiling of 100 the room must count
  // as none; an unsigned 100 - 150 would give a huge maximum instead.
  visit.gambler.Loan[colour] = debt;
}

class BankLoanTest : public BankFixture, public ::testing::WithParamInterface<BankCase> {};

// The row holds the whole case: what to arrange, which key to press, what to type, and the message
// and change to expect. A refusal is written by leaving out the change.
TEST_P(BankLoanTest, LendsIntoTheAccountOrRefusesWithoutAChange) { RunCase(GetParam()); }

// The keys '#', '%' and '^' lend red, blue and green. Rows come in pairs around a limit: with an
// account of 1000, ratio 2, ceiling 300 and debt 200, the maximum is the smaller of 500 and 100,
// so 100 is lent and 101 refused. Whole-number division makes 3 / 4 zero, hence no loan for a
// holding below the ratio. A ratio of zero has to be caught before the division. In the last row
// 65000 + 536 would pass 65535 by one, although ratio and ceiling would both allow it.
INSTANTIATE_TEST_SUITE_P(
    Loans, BankLoanTest,
    ::testing::Values(BankCase{.name = "TheMaximumRaisesAccountAndDebt",
                               .arrange = [](Visit& v) { Arrange(v, kRed, 999, 4, 1000, 0); },
                               .key = '#',
                               .keys = "249\r",
                               .message = kLent,
                               .change =
                                   [](Holdings& h) {
                                     // 999 / 4 is 249 with the remainder dropped, so the account
                                     // goes from 999 to 1248. The same amount must be added to the
                                     // debt, or the chips would be a gift.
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
                                     // The account goes from 1000 to 1100 and the debt from 200 to
                                     // 300, which is exactly the ceiling: reaching it is allowed.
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

// Rows fill this by position, without member names, so a change in the order of the members
// changes what the numbers mean.
struct LoanMaximumCase {
  const char* name;
  // Same order as the parameters of Arrange, to which they are passed on unchanged.
  uint16_t account, ratio, ceiling, debt;
  // Includes the blank after the colon, which the check of the cursor column counts as well.
  const char* prompt;
};

void PrintTo(const LoanMaximumCase& c, std::ostream* out) { *out << c.name; }

// Separate from BankLoanTest because the maximum has to be read while the prompt is still waiting,
// not from the state after the command.
class LoanPromptTest : public BankFixture, public ::testing::WithParamInterface<LoanMaximumCase> {};

TEST_P(LoanPromptTest, ShowsTheMaximum) {
  const LoanMaximumCase& c = GetParam();
  Arrange(visit, kRed, c.account, c.ratio, c.ceiling, c.debt);
  const std::string prompt = c.prompt;
  // Queued before Run, since the prompt stands on the screen only while the door waits for the
  // amount. The lambda holds prompt by reference, which is sound because Run is called before the
  // test body ends.
  terminal.Then([&] {
    // The text starts at column 18 of row 24, and its length sets how many cells are read, so the
    // final blank is compared too.
    EXPECT_EQ(Text({18, 24}, int(prompt.size())), prompt);
    // The cursor must stand directly behind the prompt, where the first digit will appear: 28
    // characters from column 18 put it at column 46.
    EXPECT_EQ(console.cursor_column(), 18 + int(prompt.size()));
  });
  // Enter on an empty amount leaves the prompt without lending, so the test needs no expected
  // change.
  Run('#', "\r");
}

// In each row a different limit is the smallest. 999 / 4 gives 249, far below the ceiling of 1000.
// 1000 / 2 would give 500, but 300 - 200 leaves 100. 65000 / 1 and the ceiling of 65535 would both
// allow more than the 535 that still fit in the account. The names are already plain identifiers
// and are used as they are.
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

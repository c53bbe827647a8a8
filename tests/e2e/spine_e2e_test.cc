// The start and the end of a visit through the real program under a pseudo-terminal: the casino's
// own files at start, who may log in, a returning gambler's login, a damaged gambler file.
#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "common/bbs_records.h"
#include "common/records.h"
#include "support/pty_runner.h"
#include "support/temp_dir.h"
#include "support/test_names.h"
#include "support/visit_fixture.h"

namespace vtr::testing {
namespace {

using namespace std::chrono_literals;

// Runs the built door in a temporary folder, types a name at its prompt and then compares the
// files left behind byte for byte. SpineEndToEnd owns that folder and the two users of USERS.DAT,
// and its helpers play the shared parts of a visit. SETUP.VTR is not among the files SetUp writes,
// so every test calls WriteSetup before StartAndType launches the door. File checks come after
// Wait has returned the exit code, when the door has finished writing. Two parameterised fixtures
// reuse this base for the start cases and the login cases.
const std::string kDoor = std::string(VANTORRA_BIN_DIR) + "/vantorra";
const std::string kGoodbye = "Returning to \x1b[0;0;37;40mThe Bulletin Board System";
// The colour sequence is part of the text waited for, so the same words in another colour do not
// match.
const std::string kNotFound = "\x1b[0;0;31;40mName Not Found In RENEGADE.DAT";
// Position of the ListWeekday byte in the encoded SETUP.VTR; it lets a test patch the one byte
// that may change in an otherwise identical file.
constexpr size_t kListWeekdayOffset = 14095;

struct LocalDate {
  int month;
  int day;
  int weekday;  // 0 = Sunday
};

// tm_mon counts from 0, hence the + 1, while tm_wday already has the 0 = Sunday form that
// ListWeekday is compared with.
LocalDate Today() {
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return {local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

class SpineEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: MARY LOU is record 1, which the loan test changes by index, and her 100
    // is the time left from which a loan is taken.
    users = {TestUser("SYSOP", 120, 500, 0, 255, "xx-xx-xx"),
             TestUser("MARY LOU", 100, 80, 40, 30, "xx-xx-xx")};
    WriteFileBytes(dir / "USERS.DAT", RecordBytes(users));
    WriteFileBytes(dir / "RENEGADE.DAT",
                   RecordBytes(std::vector<BbsConfigRecord>{TestConfig(1000)}));
  }

  // SETUP.VTR with bytes in its reserved areas, which a write-back must keep.
  std::vector<uint8_t> WriteSetup(const SetupRecord& setup) {
    auto encoded = Encode(setup);
    std::vector<uint8_t> bytes(encoded.begin(), encoded.end());
    // The fill is never zero and differs from byte to byte (0x54 at 13668, since 13668 % 64 is
    // 36), so a write-back that clears or shifts the area fails the comparison of the whole file.
    // The second area gets 0xC4 to 0xCC in the same way.
    for (size_t i = 13668; i < 13698; ++i) bytes[i] = uint8_t(0x30 + i % 64);
    for (size_t i = 14020; i < 14029; ++i) bytes[i] = uint8_t(0xC0 + i % 16);
    WriteFileBytes(dir / "SETUP.VTR", bytes);
    return bytes;
  }

  std::vector<uint8_t> File(const std::string& name) const { return ReadFileBytes(dir / name); }

  // Starts the door on node 1 and types the name at the prompt.
  PtySession StartAndType(const std::string& name) {
    PtySession door = PtySession::Start(kDoor, {"1"}, dir.path());
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function
    // and this one hands back the session.
    EXPECT_TRUE(door.WaitForOutput("Please Enter Your Name : ", 10s)) << door.output();
    EXPECT_TRUE(door.Send(name + "\r"));
    return door;
  }

  // The door refuses the name: the message, the goodbye, exit code 0, no gambler record. In
  // local play (`local`) the refusal waits for a key first, with its reason; a remote caller is
  // shown neither.
  void ExpectRefused(PtySession& door, bool local) {
    // The waits follow the order of the screens. The key is sent only once the door asks for it,
    // and the goodbye must come after it.
    EXPECT_TRUE(door.WaitForOutput(kNotFound, 10s)) << door.output();
    if (local) {
      EXPECT_TRUE(door.WaitForOutput("Press A Key To Leave", 10s)) << door.output();
      EXPECT_TRUE(door.Send(" "));
    }
    EXPECT_TRUE(door.WaitForOutput(kGoodbye, 10s)) << door.output();
    if (!local) {
      // Looked up only after the goodbye has arrived, so a key prompt shown before it would
      // already be in the output.
      EXPECT_EQ(door.output().find("Press A Key To Leave"), std::string::npos);
    }
    EXPECT_EQ(door.Wait(10s), 0);
    EXPECT_TRUE(File("GAMBLERS.VTR").empty());
    EXPECT_EQ(File("USERS.DAT"), RecordBytes(users));
    // A refusal is a normal end, so unlike a run-time error it leaves no error log.
    EXPECT_FALSE(std::filesystem::exists(dir / "PROG_ERR.LOG"));
  }

  // The door takes the name to the menu; Esc leaves it.
  void ExpectAcceptedAndLeave(PtySession& door) {
    // A failed ASSERT leaves only this helper; the calling test goes on to its file checks.
    ASSERT_TRUE(door.WaitForOutput("Waiting For Your Command", 15s)) << door.output();
    ASSERT_TRUE(door.Send("\x1b"));
    EXPECT_TRUE(door.WaitForOutput(kGoodbye, 10s)) << door.output();
    EXPECT_EQ(door.Wait(10s), 0);
  }

  TempDir dir;
  std::vector<BbsUserRecord> users;
};

// The casino's files at start, seen after a visit that ends at the name prompt.
struct StartCase {
  const char* what;
  bool files_exist;       // GAMBLERS.VTR, BESTGAMB.VTR and a TGAMBLER.VTR of two visitors
  bool same_weekday;      // SETUP.VTR's ListWeekday is today's weekday
  bool list_emptied;      // TGAMBLER.VTR is empty afterwards
  bool weekday_recorded;  // SETUP.VTR's ListWeekday byte changed to today's weekday
};

// GoogleTest finds this by argument-dependent lookup and prints the case's description on a
// failure, not the raw bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.what; }

class StartOfDoorEndToEnd : public SpineEndToEnd,
                            public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartOfDoorEndToEnd, TheGamblerFilesAndTodaysListFollowTheWeekday) {
  const StartCase& c = GetParam();
  LocalDate today = Today();
  SetupRecord setup = TestSetup();
  // Adding 3 modulo 7 gives a valid weekday that is never today's: Friday, 5, becomes 8 % 7 = 1,
  // Monday.
  setup.ListWeekday = uint8_t(c.same_weekday ? today.weekday : (today.weekday + 3) % 7);
  std::vector<uint8_t> setup_before = WriteSetup(setup);
  // Without files these stay empty, which is also what the checks at the end then expect of the
  // gamblers and of today's list.
  std::vector<uint8_t> gamblers_before, best_before, list_before;
  if (c.files_exist) {
    GamblerRecord sysop;
    sysop.Name = "SYSOP";
    gamblers_before = RecordBytes(std::vector<GamblerRecord>{sysop});
    best_before =
        RecordBytes(std::vector<BestGamblersRecord>{{{"SYSOP", "A", "B"}, {7, 8, 9}, {}}});
    list_before =
        RecordBytes(std::vector<TodayRecord>{{"SYSOP", 8, 1, 8, 2, {}}, {"X", 9, 1, 9, 2, {}}});
    WriteFileBytes(dir / "GAMBLERS.VTR", gamblers_before);
    WriteFileBytes(dir / "BESTGAMB.VTR", best_before);
    WriteFileBytes(dir / "TGAMBLER.VTR", list_before);
  } else {
    // With no BESTGAMB.VTR to begin with, the door is expected to create one holding this single
    // default record.
    best_before = RecordBytes(
        std::vector<BestGamblersRecord>{{{"Vantorra", "Vantorra", "Vantorra"}, {0, 0, 0}, {}}});
  }

  // NOBODY is not in USERS.DAT, so the visit ends before any login and every change found in the
  // files comes from the start alone.
  PtySession door = StartAndType("NOBODY");
  EXPECT_TRUE(door.WaitForOutput(kNotFound, 10s)) << door.output();
  EXPECT_TRUE(door.WaitForOutput("Press A Key To Leave", 10s)) << door.output();  // local play
  EXPECT_TRUE(door.Send(" "));
  EXPECT_TRUE(door.WaitForOutput(kGoodbye, 10s)) << door.output();
  EXPECT_EQ(door.Wait(10s), 0);

  EXPECT_EQ(File("GAMBLERS.VTR"), gamblers_before);
  EXPECT_EQ(File("BESTGAMB.VTR"), best_before);
  EXPECT_EQ(File("TGAMBLER.VTR"), c.list_emptied ? std::vector<uint8_t>{} : list_before);
  std::vector<uint8_t> setup_after = setup_before;
  // Starting from the bytes written before the run, at most this one may differ; the filled
  // reserved areas must come back unchanged.
  if (c.weekday_recorded) setup_after[kListWeekdayOffset] = uint8_t(today.weekday);
  EXPECT_EQ(File("SETUP.VTR"), setup_after);
  EXPECT_EQ(File("USERS.DAT"), RecordBytes(users));
}

// GoogleTest allows only letters, digits and underscores in these names and wants them unique, so
// the descriptions go through TestName and must stay distinct.
INSTANTIATE_TEST_SUITE_P(Cases, StartOfDoorEndToEnd,
                         ::testing::Values(
                             // A missing list is created empty without touching the weekday.
                             StartCase{.what = "first run on another weekday",
                                       .files_exist = false,
                                       .same_weekday = false,
                                       .list_emptied = true,
                                       .weekday_recorded = false},
                             StartCase{.what = "new weekday",
                                       .files_exist = true,
                                       .same_weekday = false,
                                       .list_emptied = true,
                                       .weekday_recorded = true},
                             StartCase{.what = "same weekday",
                                       .files_exist = true,
                                       .same_weekday = true,
                                       .list_emptied = false,
                                       .weekday_recorded = false}),
                         [](const auto& info) { return TestName(info.param.what); });

// Who may use a name: with a drop file configured for the node, only the user the BBS logged in.
struct LoginCase {
  const char* what;
  // False means local play, which also decides whether a refusal waits for a key.
  bool drop_file_configured;
  std::optional<std::string> drop_file;  // nothing: the configured file is missing
  std::string typed;
  bool accepted;
};

void PrintTo(const LoginCase& c, std::ostream* out) { *out << c.what; }

// Builds twelve lines ending in CR LF, with the first and last name as the seventh and eighth.
// Each literal is wrapped in std::string because a braced list in a range-for needs a single
// element type.
std::string DorInfo(const std::string& first, const std::string& last) {
  std::string text;
  for (const std::string& line :
       {std::string("THE BOARD"), std::string("SYS"), std::string("OP"), std::string("COM1"),
        std::string("38400 BAUD,N,8,1"), std::string("0"), first, last, std::string("TOWN"),
        std::string("1"), std::string("30"), std::string("60")}) {
    text += line + "\r\n";
  }
  return text;
}

class LoginEndToEnd : public SpineEndToEnd, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginEndToEnd, TheTypedNameIsTakenOnlyWhenItIsTheCallersOwn) {
  const LoginCase& c = GetParam();
  SetupRecord setup = TestSetup();
  // Entry 0 belongs to node 1, the node StartAndType passes; the path is relative to the door's
  // working folder.
  if (c.drop_file_configured) setup.DropFilePath[0] = "NODE1/DORINFO1.DEF";
  WriteSetup(setup);
  // Made in every case, so that the missing drop file case lacks the file alone and not its
  // folder.
  std::filesystem::create_directory(dir / "NODE1");
  if (c.drop_file) {
    WriteFileBytes(dir / "NODE1/DORINFO1.DEF",
                   std::vector<uint8_t>(c.drop_file->begin(), c.drop_file->end()));
  }

  PtySession door = StartAndType(c.typed);
  if (!c.accepted) {
    // A configured but missing drop file still counts as a remote visit: the caller is refused
    // without a reason or a key prompt.
    ExpectRefused(door, /*local=*/!c.drop_file_configured);
    return;
  }
  ExpectAcceptedAndLeave(door);
  std::vector<uint8_t> gamblers = File("GAMBLERS.VTR");
  // Must be fatal: the fixed-size span below reads kSize bytes from the vector whatever its real
  // length. One record also shows that the login added MARY LOU and nobody else.
  ASSERT_EQ(gamblers.size(), GamblerRecord::kSize);
  EXPECT_EQ(DecodeGamblerRecord(std::span<const uint8_t, GamblerRecord::kSize>(
                                    gamblers.data(), GamblerRecord::kSize))
                .Name,
            "MARY LOU");
}

// The refused names SYSOP and MARY LOU both exist in USERS.DAT, so there it is the drop file, or
// its absence, that decides. The accepted case types lower case and still ends up stored as MARY
// LOU.
INSTANTIATE_TEST_SUITE_P(Cases, LoginEndToEnd,
                         ::testing::Values(LoginCase{.what = "the logged-in user",
                                                     .drop_file_configured = true,
                                                     .drop_file = DorInfo("Mary", "Lou"),
                                                     .typed = "mary lou",
                                                     .accepted = true},
                                           LoginCase{.what = "another user's name",
                                                     .drop_file_configured = true,
                                                     .drop_file = DorInfo("Mary", "Lou"),
                                                     .typed = "SYSOP",
                                                     .accepted = false},
                                           LoginCase{.what = "the configured drop file is missing",
                                                     .drop_file_configured = true,
                                                     .drop_file = std::nullopt,
                                                     .typed = "MARY LOU",
                                                     .accepted = false},
                                           LoginCase{.what = "no drop file, a trailing blank",
                                                     .drop_file_configured = false,
                                                     .drop_file = std::nullopt,
                                                     .typed = "MARY LOU ",
                                                     .accepted = false}),
                         [](const auto& info) { return TestName(info.param.what); });

// A returning gambler on another day of the month: the day's counters are cleared, the Time loan
// is taken from the minutes left, and the user record keeps every other byte.
TEST_F(SpineEndToEnd, AReturningGamblerIsResetAndRepaysATimeLoan) {
  WriteSetup(TestSetup());
  LocalDate today = Today();
  GamblerRecord mary;
  mary.Name = "MARY LOU";
  // The first entry is the Time loan, the only debt here; the 30 minutes are repaid at login.
  mary.Loan = {30, 0, 0};
  mary.Account = {40, 50, 60};
  // Nonzero values in the day's counters, so that a counter the reset forgets shows up in the
  // comparison.
  mary.DepositedToday = {1, 2, 3};
  mary.WithdrawnToday = {4, 5, 6};
  mary.PlaysToday[kRoulette] = 7;
  mary.WinningsToday[kBlue][kPoker] = -300;
  mary.LastMonth = uint16_t(today.month);
  // Stays within 1 to 28 and always differs from today: the 5th gives 6, the 28th gives 1 and the
  // 31st gives 4. The month is today's, so the day alone must trigger the reset.
  mary.LastDay = uint16_t(today.day % 28 + 1);  // never today
  WriteFileBytes(dir / "GAMBLERS.VTR", RecordBytes(std::vector<GamblerRecord>{mary}));

  PtySession door = StartAndType("MARY LOU");
  ExpectAcceptedAndLeave(door);

  // Loan and counters keep their defaults, which stand for repaid and cleared; the account
  // balances must survive the reset.
  GamblerRecord expected;
  expected.Name = "MARY LOU";
  expected.Account = {40, 50, 60};
  expected.LastMonth = uint16_t(today.month);
  expected.LastDay = uint16_t(today.day);
  EXPECT_EQ(File("GAMBLERS.VTR"), RecordBytes(std::vector<GamblerRecord>{expected}));
  std::vector<BbsUserRecord> expected_users = users;
  // 100 minutes less the loan of 30. The comparison covers the whole file, so SYSOP's record may
  // not change either.
  expected_users[1].TimeLeft = 70;
  EXPECT_EQ(File("USERS.DAT"), RecordBytes(expected_users));
}

TEST_F(SpineEndToEnd, AShortGamblerFileIsReportedAsAReadPastTheEnd) {
  WriteSetup(TestSetup());
  GamblerRecord sysop;
  sysop.Name = "SYSOP";
  std::vector<uint8_t> gamblers = RecordBytes(std::vector<GamblerRecord>{sysop});
  // Leaves one whole record followed by 100 bytes of an incomplete one.
  gamblers.resize(gamblers.size() + 100, 0);
  WriteFileBytes(dir / "GAMBLERS.VTR", gamblers);

  // The only whole record is SYSOP's, so the search for MARY LOU runs on into the incomplete one.
  PtySession door = StartAndType("MARY LOU");
  // Stops before the address itself, which the test does not pin down. The same text is expected
  // on the terminal and in the log.
  const std::string report =
      "Exitcode = 100\r\nI/O ERROR      :Disk read error, read past eof on Typed File\r\n"
      "Address of error:\r\n  Segment: ";
  EXPECT_TRUE(door.WaitForOutput(report, 10s)) << door.output();
  // The process ends with the same number the report gives as its Exitcode.
  EXPECT_EQ(door.Wait(10s), 100);
  std::vector<uint8_t> log = File("PROG_ERR.LOG");
  std::string text(log.begin(), log.end());
  EXPECT_NE(text.find("Run-time error occurred\r\nNode : 1\r\n" + report), std::string::npos)
      << text;
  // The damaged file is neither trimmed nor extended, and the failed login leaves the user records
  // as they were.
  EXPECT_EQ(File("GAMBLERS.VTR"), gamblers);
  EXPECT_EQ(File("USERS.DAT"), RecordBytes(users));
}

}  // namespace
}  // namespace vtr::testing

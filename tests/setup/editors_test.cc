// The four editors and the main menu, driven by scripted keys and read from the local screen.
#include <gtest/gtest.h>

#include <string>

#include "common/own_users.h"
#include "setup/bank_editor.h"
#include "setup/exchange_editor.h"
#include "setup/games_editor.h"
#include "setup/main_menu.h"
#include "setup/paths_editor.h"
#include "setup/screen_images.h"
#include "setup_fixture.h"
#include "support/memory_file_system.h"

namespace vtr::testing {
namespace {

// Text attributes hold the background in the high four bits and the foreground in the low four:
// 0x74 is background 7, grey, with foreground 4, red.
constexpr uint8_t kRedOnGrey = 0x74;
constexpr uint8_t kBlueOnGrey = 0x71;
constexpr uint8_t kLightGreenOnGrey = 0x7A;

// One field edited through the keys: where the record keeps it and where the screen shows it.
struct FieldCase {
  // Names the case in the test's name and in failure output.
  const char* name;
  std::string keys;  // the editor's keys, then Esc
  // Byte position in the encoded record, where the expected value is written.
  size_t offset;
  // How many bytes the value takes in the record: one, two or four.
  enum { kByte, kWord, kLongInt } kind;
  // The value after the editor has limited it, not the one typed: 99999 typed into a word is 65535
  // here.
  int32_t stored;
  int column;
  int row;
  // Left null in the case lists and filled in by On, so that a list names its editor once.
  void (*editor)(SetupSession&) = nullptr;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

// The cases of one editor.
std::vector<FieldCase> On(void (*editor)(SetupSession&), std::vector<FieldCase> cases) {
  // The list was passed by value, so each suite fills in its own copy.
  for (FieldCase& c : cases) c.editor = editor;
  return cases;
}

// The Games, Bank and Exchange suites all run the one test below; the case carries the editor to
// call.
class EditorFieldTest : public SetupFixture, public ::testing::WithParamInterface<FieldCase> {};

// The field's bytes alone have changed, and the screen shows the stored value in the field.
TEST_P(EditorFieldTest, StoresAndShowsTheField) {
  const FieldCase& c = GetParam();
  // The added Esc leaves the editor; a case whose own keys contain an Esc uses that one up inside
  // a field.
  terminal.Keys(c.keys + "\x1b");
  c.editor(session);
  // The lambda makes the one expected change in the record's bytes, with the width that the case
  // names.
  ExpectBytes([&](std::vector<uint8_t>& bytes) {
    if (c.kind == FieldCase::kByte) bytes[c.offset] = static_cast<uint8_t>(c.stored);
    if (c.kind == FieldCase::kWord) PutWord(bytes, c.offset, static_cast<uint16_t>(c.stored));
    if (c.kind == FieldCase::kLongInt) PutLongInt(bytes, c.offset, c.stored);
  });
  std::string shown = std::to_string(c.stored);
  // Reads one cell more than the number has digits, so a digit left over from typing fails. After
  // 00300 is typed and 255 stored, the cells must read "255" and a blank.
  EXPECT_EQ(screen.TextAt({c.column, c.row}, int(shown.size()) + 1), shown + " ");
  EXPECT_TRUE(CursorHome());
  // Keys left unread would mean that the editor ended before the script did.
  EXPECT_TRUE(terminal.script_done());
}

// Games editor.

constexpr size_t Winnings(int game, int colour) {
  // Each game has three words, one per column, so a game takes 6 bytes and a column 2. File Points
  // of game 9 lies at 6 * 9 + 2 * 1 = 56 bytes past the start.
  return offset::kMaxWinnings + 6 * game + 2 * colour;
}

// A column key (M, F, K or A) and a game key choose one cell, and game n is on row 9 + n. In
// "A71234" the 7 is the game key; the field then takes 123 and drops the 4. In "MFC123" the F
// replaces the M before a game is chosen.
INSTANTIATE_TEST_SUITE_P(
    Games, EditorFieldTest,
    ::testing::ValuesIn(On(
        RunGamesEditor,
        {FieldCase{"minutes_above_a_word_store_65535", "MB99999\r", Winnings(0, 0),
                   FieldCase::kWord, 65535, 22, 9},
         FieldCase{"file_points_of_roulette", "FR123\r", Winnings(9, 1), FieldCase::kWord, 123, 33,
                   18},
         FieldCase{"k_bytes_of_stud_poker", "KU5\r", Winnings(6, 2), FieldCase::kWord, 5, 48, 15},
         FieldCase{"plays_above_a_byte_store_255", "AH300\r", offset::kMaxPlays + 1,
                   FieldCase::kByte, 255, 66, 10},
         FieldCase{"m_then_f_edits_the_file_points_cell_only", "MFC123\r", Winnings(3, 1),
                   FieldCase::kWord, 123, 33, 12},
         FieldCase{"lower_case_keys", "ks42\r", Winnings(8, 2), FieldCase::kWord, 42, 48, 17},
         FieldCase{"other_keys_are_ignored_while_choosing", "MzQ9B1\r", Winnings(0, 0),
                   FieldCase::kWord, 1, 22, 9},
         FieldCase{"plays_take_three_digits", "A71234\r", offset::kMaxPlays + 2, FieldCase::kByte,
                   123, 66, 11}})),
    CaseName);

using GamesEditorTest = SetupFixture;

// The first and the last game are checked, with the largest word and byte and a zero, which must
// show as "0" and not as a blank.
TEST_F(GamesEditorTest, ShowsEveryValueInMagentaOnGrey) {
  setup.MaxWinnings[0] = {12345, 2, 3};
  setup.MaxWinnings[9] = {65535, 0, 7};
  setup.MaxPlays[9] = 255;
  // Placed before the Esc in the script, so the checks see the screen as first drawn, with the
  // editor still waiting for a key.
  terminal.Then([&] {
    EXPECT_TRUE(Shows({22, 9}, "12345", kValueColour));
    EXPECT_TRUE(Shows({33, 9}, "2", kValueColour));
    EXPECT_TRUE(Shows({48, 9}, "3", kValueColour));
    EXPECT_TRUE(Shows({22, 18}, "65535", kValueColour));
    EXPECT_TRUE(Shows({33, 18}, "0", kValueColour));
    EXPECT_TRUE(Shows({66, 18}, "255", kValueColour));
    EXPECT_TRUE(Shows({3, 9}, "B", kKeyColour)) << "the screen is drawn under the values";
    EXPECT_TRUE(CursorHome());
  });
  terminal.Keys("\x1b");
  RunGamesEditor(session);
}

TEST_F(GamesEditorTest, EveryGameKeyChoosesItsRow) {
  // The position of a key in this string is the game's index in the record and its row on the
  // screen.
  const std::string keys = "BH7CPDULSR";
  for (int game = 0; game < kGames; ++game) {
    // The plays run from 100 to 109, all different, so two keys that swapped their rows would show
    // up in the bytes.
    terminal.Keys(std::string("A") + keys[game] + std::to_string(game + 100) + "\r");
  }
  terminal.Keys("\x1b");
  RunGamesEditor(session);
  ExpectBytes([](std::vector<uint8_t>& bytes) {
    // Max. Plays is one byte per game, so the game's index is added without a factor.
    for (int game = 0; game < kGames; ++game) bytes[offset::kMaxPlays + game] = uint8_t(game + 100);
  });
  for (int game = 0; game < kGames; ++game) {
    EXPECT_TRUE(Shows({66, 9 + game}, std::to_string(game + 100), kValueColour));
  }
}

TEST_F(GamesEditorTest, AGameKeyAloneEditsTheWholeRow) {
  // Without a column key, the game key visits the three winnings and then the plays, and Enter
  // moves on. The last Esc is read after the row is finished and leaves the editor.
  terminal.Keys("R1\r2\r3\r4\r\x1b");
  RunGamesEditor(session);
  ExpectBytes([](std::vector<uint8_t>& bytes) {
    PutWord(bytes, Winnings(9, 0), 1);
    PutWord(bytes, Winnings(9, 1), 2);
    PutWord(bytes, Winnings(9, 2), 3);
    bytes[offset::kMaxPlays + 9] = 4;
  });
  EXPECT_TRUE(Shows({66, 18}, "4", kValueColour));
}

TEST_F(GamesEditorTest, EnterOnAnEmptyFieldKeepsItAndMovesOnEscStopsTheRow) {
  // Minutes kept, File Points 42, Esc in K-Bytes: Max. Plays is not visited, and the second Esc
  // leaves the editor.
  terminal.Keys("D\r42\r7\x1b\x1b");
  RunGamesEditor(session);
  // The 7 typed into K-Bytes is dropped by Esc, while the 42 already entered in the cell before it
  // stays.
  ExpectBytes([](std::vector<uint8_t>& bytes) { PutWord(bytes, Winnings(5, 1), 42); });
  EXPECT_TRUE(terminal.script_done());
}

TEST_F(GamesEditorTest, EscOnTheFirstFieldStopsTheRowAtOnce) {
  // The first Esc drops the 55 and ends the row; the second one leaves the editor.
  terminal.Keys("L55\x1b\x1b");
  RunGamesEditor(session);
  ExpectUnchanged();
  // The old value must be back on the screen, not only in the record. Game 7 is on row 9 + 7 = 16.
  EXPECT_TRUE(Shows({22, 16}, std::to_string(setup.MaxWinnings[7][0]), kValueColour));
}

// Bank editor.

INSTANTIATE_TEST_SUITE_P(
    Bank, EditorFieldTest,
    ::testing::ValuesIn(On(
        RunBankEditor,
        {FieldCase{"max_account", "MA7\r", offset::kMaxAccount, FieldCase::kWord, 7, 30, 6},
         FieldCase{"max_withdraw", "FW8\r", offset::kMaxWithdrawPerDay + 2, FieldCase::kWord, 8, 42,
                   7},
         FieldCase{"max_deposit", "KD9\r", offset::kMaxDepositPerDay + 4, FieldCase::kWord, 9, 56,
                   8},
         FieldCase{"interest_takes_five_digits_through_a_column_key", "MI00300\r",
                   offset::kInterestRate, FieldCase::kByte, 255, 30, 9},
         FieldCase{"interest_through_a_column_key", "KI12\r", offset::kInterestRate + 2,
                   FieldCase::kByte, 12, 56, 9},
         FieldCase{"max_loan", "FL70000\r", offset::kMaxLoan + 2, FieldCase::kWord, 65535, 42, 10},
         FieldCase{"loan_ratio", "MR0\r", offset::kLoanRatio, FieldCase::kWord, 0, 30, 11},
         FieldCase{"birthday_gift", "KB99\r", offset::kBirthdayGift + 4, FieldCase::kWord, 99, 56,
                   14},
         FieldCase{"red_chip_rate", "E300\r", offset::kChipRate, FieldCase::kByte, 255, 37, 20},
         FieldCase{"blue_chip_rate", "u7\r", offset::kChipRate + 1, FieldCase::kByte, 7, 37, 21},
         FieldCase{"green_chip_rate_takes_three_digits", "G12345\r", offset::kChipRate + 2,
                   FieldCase::kByte, 123, 37, 22}})),
    CaseName);

using BankEditorTest = SetupFixture;

// The values differ from cell to cell where a mix-up of columns could hide, and include the limits
// of a word and of a byte.
TEST_F(BankEditorTest, ShowsTheValuesAndTheChipRatesInTheirColours) {
  setup.MaxAccount = {1, 22, 333};
  setup.InterestRate = {4, 5, 255};
  setup.BirthdayGift = {65535, 0, 9};
  setup.ChipRate = {10, 20, 255};
  terminal.Then([&] {
    EXPECT_TRUE(Shows({30, 6}, "1", kValueColour));
    EXPECT_TRUE(Shows({42, 6}, "22", kValueColour));
    EXPECT_TRUE(Shows({56, 6}, "333", kValueColour));
    EXPECT_TRUE(Shows({56, 9}, "255", kValueColour));
    EXPECT_TRUE(Shows({30, 14}, "65535", kValueColour));
    // Each chip rate has a colour of its own, unlike the amounts above, which share kValueColour.
    EXPECT_TRUE(Shows({37, 20}, "10", kRedOnGrey));
    EXPECT_TRUE(Shows({37, 21}, "20", kBlueOnGrey));
    EXPECT_TRUE(Shows({37, 22}, "255", kLightGreenOnGrey));
    EXPECT_TRUE(CursorHome());
  });
  terminal.Keys("\x1b");
  RunBankEditor(session);
}

TEST_F(BankEditorTest, ARowKeyAloneEditsTheRowsThreeCells) {
  terminal.Keys("W1\r2\r3\r\x1b");
  RunBankEditor(session);
  ExpectBytes([](std::vector<uint8_t>& bytes) {
    for (int colour = 0; colour < 3; ++colour) {
      // The three columns are neighbouring words, so the column's index counts double.
      PutWord(bytes, offset::kMaxWithdrawPerDay + 2 * colour, uint16_t(colour + 1));
    }
  });
  EXPECT_TRUE(Shows({56, 7}, "3", kValueColour));
}

TEST_F(BankEditorTest, TheInterestRowTakesThreeDigitsACell) {
  // The first cell takes 123 and drops the 45, the bare Enter keeps the second, and 300 in the
  // third is limited to 255. Through a column key the same cells take five digits: there 00300
  // becomes 255, where three digits would have given 3.
  terminal.Keys("I12345\r\r300\r\x1b");
  RunBankEditor(session);
  ExpectBytes([](std::vector<uint8_t>& bytes) {
    bytes[offset::kInterestRate] = 123;
    bytes[offset::kInterestRate + 2] = 255;
  });
}

TEST_F(BankEditorTest, EscStopsARow) {
  // Enter stores the 5 and moves to the second cell. The first Esc ends the row there and the
  // second leaves the editor.
  terminal.Keys("A5\r\x1b\x1b");
  RunBankEditor(session);
  ExpectBytes([](std::vector<uint8_t>& bytes) { PutWord(bytes, offset::kMaxAccount, 5); });
  EXPECT_TRUE(terminal.script_done());
}

TEST_F(BankEditorTest, AChipRateIsEditedInItsColour) {
  // Runs between the digit and Enter, so it sees the open field: the digit and the blanks of its
  // three places must already have the chip's colour.
  terminal.Keys("G1").Then([&] { EXPECT_TRUE(Shows({37, 22}, "1  ", kLightGreenOnGrey)); });
  terminal.Keys("\r\x1b");
  RunBankEditor(session);
  // Once the field is closed, the value is shown again and the check reaches two cells further
  // than the open field.
  EXPECT_TRUE(Shows({37, 22}, "1    ", kLightGreenOnGrey));
}

TEST_F(BankEditorTest, AChipRateHasNoColumnKeys) {
  // With a column key, E, U and G do nothing: the keys after them choose again.
  terminal.Keys(
      "ME"
      "FU"
      "KG"
      "MA6\r\x1b");
  RunBankEditor(session);
  // The whole record is compared, so this also shows that no chip rate was touched.
  ExpectBytes([](std::vector<uint8_t>& bytes) { PutWord(bytes, offset::kMaxAccount, 6); });
}

// Exchange editor.

constexpr size_t Rate(int rate) { return offset::kExchangeRate + 4 * rate; }

// M, F and K each visit the two rates out of their unit, and E the three maxima. Esc here skips
// one cell and not the rest, so the next digits land in the following cell. Rates take four bytes
// but are still limited to 65535. The key strings are split after \x1b because a digit right
// behind it would be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Exchange, EditorFieldTest,
    ::testing::ValuesIn(On(
        RunExchangeEditor,
        {FieldCase{"minutes_to_file_points", "M11\r\r", Rate(0), FieldCase::kLongInt, 11, 48, 12},
         FieldCase{"minutes_to_k_bytes", "M\r22\r", Rate(1), FieldCase::kLongInt, 22, 64, 12},
         FieldCase{"file_points_to_minutes", "F33\r\r", Rate(2), FieldCase::kLongInt, 33, 36, 15},
         FieldCase{"file_points_to_k_bytes", "F\r44\r", Rate(3), FieldCase::kLongInt, 44, 64, 15},
         FieldCase{"k_bytes_to_minutes_above_a_word", "K99999\r\r", Rate(4), FieldCase::kLongInt,
                   65535, 36, 18},
         FieldCase{"k_bytes_to_file_points", "k\r66\r", Rate(5), FieldCase::kLongInt, 66, 48, 18},
         FieldCase{"esc_does_not_stop_the_pair",
                   "M\x1b"
                   "7\r",
                   Rate(1), FieldCase::kLongInt, 7, 64, 12},
         FieldCase{"max_exchange_in_k_bytes", "E\r\r8\r", offset::kMaxExchange + 4,
                   FieldCase::kWord, 8, 64, 9},
         FieldCase{"esc_does_not_stop_max_exchange",
                   "E\x1b\x1b"
                   "5\r",
                   offset::kMaxExchange + 4, FieldCase::kWord, 5, 64, 9}})),
    CaseName);

using ExchangeEditorTest = SetupFixture;

TEST_F(ExchangeEditorTest, ShowsTheMaximaAndTheRatesAtTheirPlaces) {
  setup.MaxExchange = {100, 200, 300};
  // The rates are stored in pairs by source unit. A unit has no rate into itself, so each row
  // leaves out its own column: 36 on row 12, 48 on row 15 and 64 on row 18.
  setup.ExchangeRate = {1, 2, 3, 4, 5, 6};
  terminal.Then([&] {
    EXPECT_TRUE(Shows({36, 9}, "100", kValueColour));
    EXPECT_TRUE(Shows({48, 9}, "200", kValueColour));
    EXPECT_TRUE(Shows({64, 9}, "300", kValueColour));
    EXPECT_TRUE(Shows({48, 12}, "1", kValueColour));
    EXPECT_TRUE(Shows({64, 12}, "2", kValueColour));
    EXPECT_TRUE(Shows({36, 15}, "3", kValueColour));
    EXPECT_TRUE(Shows({64, 15}, "4", kValueColour));
    EXPECT_TRUE(Shows({36, 18}, "5", kValueColour));
    EXPECT_TRUE(Shows({48, 18}, "6", kValueColour));
    EXPECT_TRUE(CursorHome());
  });
  terminal.Keys("\x1b");
  RunExchangeEditor(session);
}

TEST_F(ExchangeEditorTest, MaxExchangeVisitsAllThree) {
  // Enter moves through all three maxima; the Esc after the last one leaves the editor.
  terminal.Keys("E1\r2\r3\r\x1b");
  RunExchangeEditor(session);
  ExpectBytes([](std::vector<uint8_t>& bytes) {
    for (int colour = 0; colour < 3; ++colour) {
      PutWord(bytes, offset::kMaxExchange + 2 * colour, uint16_t(colour + 1));
    }
  });
}

// Paths editor.

struct PathCase {
  const char* name;
  char key;
  // Used by PathsFieldTest for the expected bytes; PathBytesTest finds its path by the row
  // instead. The drop file paths lie 51 bytes apart.
  size_t field_offset;
  int row;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class PathsFieldTest : public SetupFixture, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathsFieldTest, EditsThePathOfTheKey) {
  const auto [name, key, field_offset, row] = GetParam();
  // The path mixes upper and lower case to show that it is stored as typed, although the keys that
  // choose a field work in either case.
  terminal.Keys(std::string(1, key) + "/srv/BBS/Data.DAT\r\x1b");
  RunPathsEditor(session);
  ExpectBytes(
      // clang++ 14 cannot capture a structured binding; the copy can be.
      [offset = field_offset](std::vector<uint8_t>& bytes) {
        PutString(bytes, offset, "/srv/BBS/Data.DAT");
      });
  // The blank at the end shows that nothing of a longer earlier path remains behind the new one.
  EXPECT_TRUE(Shows({29, row}, "/srv/BBS/Data.DAT ", kValueColour));
}

// Node n is on row 6 + n, and its path starts 51 * (n - 1) bytes after the first: node 3 is at
// 102, on row 9.
INSTANTIATE_TEST_SUITE_P(
    Keys, PathsFieldTest,
    ::testing::Values(
        PathCase{.name = "UserFile", .key = 'U', .field_offset = offset::kBbsUserPath, .row = 5},
        PathCase{.name = "ConfigFileInLowerCase",
                 .key = 'r',
                 .field_offset = offset::kBbsConfigPath,
                 .row = 6},
        PathCase{
            .name = "DropFileNode1", .key = '1', .field_offset = offset::kDropFilePath, .row = 7},
        PathCase{.name = "DropFileNode2",
                 .key = '2',
                 .field_offset = offset::kDropFilePath + 51,
                 .row = 8},
        PathCase{.name = "DropFileNode3",
                 .key = '3',
                 .field_offset = offset::kDropFilePath + 102,
                 .row = 9},
        PathCase{.name = "DropFileNode4",
                 .key = '4',
                 .field_offset = offset::kDropFilePath + 153,
                 .row = 10}),
    [](const auto& info) { return std::string(info.param.name); });

using PathsEditorTest = SetupFixture;

TEST_F(PathsEditorTest, ShowsThePathsOnAScreenClearedToLightGrey) {
  setup.BbsUserPath = "/bbs/USERS.DAT";
  setup.BbsConfigPath = "/bbs/Renegade.dat";
  setup.DropFilePath = {"d1", "", "d3", "/nodes/4/DORINFO1.DEF"};
  terminal.Then([&] {
    EXPECT_TRUE(Shows({29, 5}, "/bbs/USERS.DAT", kValueColour));
    EXPECT_TRUE(Shows({29, 6}, "/bbs/Renegade.dat", kValueColour));
    EXPECT_TRUE(Shows({29, 7}, "d1", kValueColour));
    EXPECT_TRUE(Shows({29, 9}, "d3", kValueColour));
    EXPECT_TRUE(Shows({29, 10}, "/nodes/4/DORINFO1.DEF", kValueColour));
    // The shift leaves the background half of the attribute. These two cells lie below the paths,
    // so they show how the rest of the screen was cleared.
    EXPECT_EQ(screen.At({1, 12}).attribute >> 4, pc_colour::kLightGrey);
    EXPECT_EQ(screen.At({80, 25}).attribute >> 4, pc_colour::kLightGrey);
    EXPECT_TRUE(CursorHome());
  });
  terminal.Keys("\x1b");
  RunPathsEditor(session);
}

TEST_F(PathsEditorTest, OtherKeysAreIgnored) {
  // 5 and 0 are the digits just outside the node keys 1 to 4. Enter is ignored as well while no
  // field is open.
  terminal.Keys("X5\r0\x1b");
  RunPathsEditor(session);
  ExpectUnchanged();
  EXPECT_TRUE(terminal.script_done());
}

// Below the paths, which kind of board they make: the door's own users only where the
// configuration is the door's and goes with the user file named; the line follows an edit.
class BoardKindLineTest : public SetupFixture {
 protected:
  // Puts two configurations into the folder, the door's own, which names VTRUSERS.DAT, and a blank
  // record under another name. A test then picks a kind of board just by the paths it sets.
  BoardKindLineTest() {
    files.AddFolder(kFolder);
    BbsConfigRecord config;
    WriteOwnUsersConfig(config, {"VTRUSERS.DAT", 100});
    auto bytes = Encode(config);
    files.SetFile(kFolder / "VTRCONFG.DAT", {bytes.begin(), bytes.end()});
    // A record of the right size that holds only zeros, so it carries no mark of the door's own
    // configuration.
    files.SetFile(kFolder / "RENEGADE.DAT", std::vector<uint8_t>(BbsConfigRecord::kSize));
    // The session gets the address of the member, so the files have to stay in place while an
    // editor runs.
    session.files = &files;
    session.folder = kFolder;
  }
  ::testing::AssertionResult ShowsBoard(const std::string& text) const {
    return Shows({3, 13}, "Board: " + text, 0x71);
  }

  // The tests name the configuration without a folder, and the session gets this one to go with
  // it.
  const std::filesystem::path kFolder = "/bbs/doors/casino";
  MemoryFileSystem files;
};

TEST_F(BoardKindLineTest, TheDoorsOwnUsers) {
  setup.BbsUserPath = "VTRUSERS.DAT";
  setup.BbsConfigPath = "VTRCONFG.DAT";
  terminal.Then([&] {
    EXPECT_TRUE(ShowsBoard("the door keeps its own users; callers come from the drop files"));
  });
  terminal.Keys("\x1b");
  RunPathsEditor(session);
}

TEST_F(BoardKindLineTest, TheBoardsOwnUserFile) {
  setup.BbsUserPath = "/bbs/USERS.DAT";
  setup.BbsConfigPath = "RENEGADE.DAT";
  // The blank at the end of the text checks that the line stops there.
  terminal.Then([&] { EXPECT_TRUE(ShowsBoard("the BBS's own user file and configuration ")); });
  terminal.Keys("\x1b");
  RunPathsEditor(session);
}

TEST_F(BoardKindLineTest, AnotherUserFileMakesABbsUserFileBoard) {
  setup.BbsUserPath = "VTRUSERS.DAT";
  setup.BbsConfigPath = "VTRCONFG.DAT";
  // The check waits until Enter has closed the field: the configuration is still the door's own,
  // but the user file no longer matches the one it names.
  terminal.Keys("U/bbs/USERS.DAT\r").Then([&] {
    EXPECT_TRUE(ShowsBoard("BBS user file (the door's own configuration is for VTRUSERS.DAT) "));
  });
  terminal.Keys("\x1b");
  RunPathsEditor(session);
}

// Editing a path on a board whose kind line is shown below the paths (in blue): the bytes sent
// for the field's blanks, for each character's echo and for the path shown again are in magenta on
// grey, the paths' colour, for every path key.
class PathBytesTest : public BoardKindLineTest, public ::testing::WithParamInterface<PathCase> {};

// The cursor sequence takes the row before the column. The colour follows in full, with a reset
// first, so it does not depend on what was sent before.
std::string PathColourAt(int column, int row) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H\x1b[0;35;47m";
}

TEST_P(PathBytesTest, BlanksEchoAndFieldAreSentInThePathsColour) {
  const PathCase c = GetParam();
  setup.BbsUserPath = "VTRUSERS.DAT";
  setup.BbsConfigPath = "VTRCONFG.DAT";
  setup.DropFilePath = {"NODE1.DEF", "NODE2.DEF", "NODE3.DEF", "NODE4.DEF"};
  // Rows 7 to 10 are the nodes' paths, so row 9 gives index 2, "NODE3.DEF".
  const std::string old_path = c.row == 5   ? setup.BbsUserPath
                               : c.row == 6 ? setup.BbsConfigPath
                                            : setup.DropFilePath[size_t(c.row - 7)];
  std::vector<size_t> marks;
  // Notes how many bytes have been sent when the script gets here; two neighbouring marks enclose
  // the answer to the key between them.
  auto mark = [&] { marks.push_back(terminal.output().size()); };
  // The order gives five marks: before the path key, after it, after "a", after "b", and after the
  // Esc that closes the field.
  terminal.Then(mark).Keys(std::string(1, c.key)).Then(mark).Keys("a").Then(mark).Keys("b");
  terminal.Then(mark).Keys("\x1b").Then(mark).Keys("\x1b");  // the field keeps its path
  RunPathsEditor(session);
  // The last slice reads marks[4], so the test must stop here if the script did not reach all
  // five.
  ASSERT_EQ(marks.size(), 5u);
  auto sent = [&](size_t wait) {
    return terminal.output().substr(marks[wait], marks[wait + 1] - marks[wait]);
  };
  // The path key blanks the whole field first, 51 cells from column 29.
  EXPECT_TRUE(sent(0).starts_with(PathColourAt(29, c.row) + std::string(51, ' '))) << sent(0);
  EXPECT_TRUE(sent(1).starts_with(PathColourAt(29, c.row) + "a")) << sent(1);
  // The second character is sent with its own position, one column on, and again with the full
  // colour.
  EXPECT_TRUE(sent(2).starts_with(PathColourAt(30, c.row) + "b")) << sent(2);
  // Esc drops the typed "ab" and sends the earlier path again.
  EXPECT_TRUE(sent(3).starts_with(PathColourAt(29, c.row) + old_path)) << sent(3);
  // Starts at the first mark, since the first drawing of the screen sends the board line in blue
  // and would match the search below.
  const std::string edits = terminal.output().substr(marks.front());
  EXPECT_EQ(edits.find("\x1b[0;34;47m"), std::string::npos) << "blue on grey after the board line";
  EXPECT_TRUE(ShowsBoard("the door keeps its own users; callers come from the drop files"));
}

// The test reads only the key and the row of these cases.
INSTANTIATE_TEST_SUITE_P(Keys, PathBytesTest,
                         ::testing::Values(PathCase{"UserFile", 'U', offset::kBbsUserPath, 5},
                                           PathCase{"ConfigFile", 'R', offset::kBbsConfigPath, 6},
                                           PathCase{"Node1", '1', offset::kDropFilePath, 7},
                                           PathCase{"Node2", '2', offset::kDropFilePath, 8},
                                           PathCase{"Node3", '3', offset::kDropFilePath, 9},
                                           PathCase{"Node4", '4', offset::kDropFilePath, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// Main menu.

using MainMenuTest = SetupFixture;

TEST_F(MainMenuTest, ShowsTheMainScreenOverABlackScreen) {
  terminal.Then([&] {
    std::array<Cell, 2000> expected;
    // The fill has to come before the picture, which is drawn over it.
    expected.fill(Cell{' ', 0x0F});  // cleared in white on black
    DrawCrunchedScreen(MainScreen(), expected);
    for (int i = 0; i < 2000; ++i) {
      // ASSERT stops at the first wrong cell instead of reporting up to 2000 of them. The index
      // runs row by row: 85 is column 6 of row 2.
      ASSERT_EQ(screen.cells()[i], expected[i])
          << "column " << i % 80 + 1 << ", row " << i / 80 + 1;
    }
    EXPECT_TRUE(CursorHome());
  });
  terminal.Keys("X");
  RunMainMenu(session);
}

struct MenuCase {
  const char* name;
  char key;
  // The row on which the editor's title stands; the whole row is searched, so the column does not
  // matter.
  int row;
  std::string title;
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class MainMenuChoiceTest : public SetupFixture, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MainMenuChoiceTest, OpensTheEditorAndComesBackToTheMenu) {
  const MenuCase& c = GetParam();
  // The first four keys, the blank among them, choose nothing, so the menu must still be waiting
  // when the case's key comes.
  terminal.Keys(std::string("qZ1 ") + c.key).Then([&] {
    EXPECT_NE(screen.TextAt({1, c.row}, 80).find(c.title), std::string::npos) << c.title;
  });
  // Esc closes the editor only; the title on row 3 shows that the menu has been drawn again.
  terminal.Keys("\x1b").Then([&] {
    EXPECT_NE(screen.TextAt({1, 3}, 80).find("Setup Program"), std::string::npos);
  });
  terminal.Keys("x");
  RunMainMenu(session);
  EXPECT_TRUE(terminal.script_done());
  // Opening an editor and leaving it at once must not write to the record.
  ExpectUnchanged();
}

// The keys mix upper and lower case, so both are covered without doubling the cases.
INSTANTIATE_TEST_SUITE_P(Keys, MainMenuChoiceTest,
                         ::testing::Values(MenuCase{"games", 'G', 3, "Maximum Winnings"},
                                           MenuCase{"bank", 'b', 3, "Bank  Setup"},
                                           MenuCase{"paths", 'P', 2, "Files Paths"},
                                           MenuCase{"exchange", 'e', 6, "Current Exchange Rate"}),
                         CaseName);

}  // namespace
}  // namespace vtr::testing

// Number and path fields, and the store rules, driven by scripted keys.
#include "setup/fields.h"

#include <gtest/gtest.h>

#include <string>

#include "setup_fixture.h"
#include "support/printers.h"
#include "support/scripted_terminal.h"

namespace vtr::testing {
namespace {

using FieldsTest = SetupFixture;

// The keys hold the whole script, ending key included. A value of -1 means nothing was taken,
// which both Enter on an empty field and Esc after digits must give.
struct NumberCase {
  const char* name;
  std::string keys;
  int width;
  int32_t value;
  uint8_t last_key;
};

// GoogleTest finds this by the type's namespace, so it has to stay beside NumberCase; failures
// then print the case name instead of raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class ReadNumberTest : public SetupFixture, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(ReadNumberTest, TakesTheDigits) {
  const NumberCase& c = GetParam();
  terminal.Keys(c.keys);
  NumberInput input = ReadNumber(session, {30, 6}, c.width);
  EXPECT_EQ(input.InputValue, c.value);
  EXPECT_EQ(input.LastKey, c.last_key);
  EXPECT_TRUE(terminal.script_done()) << "the field ends at the first Enter or Esc";
}

// With "12\b3\r" the field goes 1, 12, 1, 13. With "123\b4\r" and width 3 it is full at 123, so
// the 4 fits only because the backspace dropped the 3, giving 124.
INSTANTIATE_TEST_SUITE_P(
    Keys, ReadNumberTest,
    ::testing::Values(
        NumberCase{"digits_then_enter", "123\r", 5, 123, key::kEnter},
        NumberCase{"enter_alone_takes_nothing", "\r", 5, -1, key::kEnter},
        NumberCase{"esc_takes_nothing_typed", "12\x1b", 5, -1, key::kEscape},
        NumberCase{"digits_past_the_width_are_ignored", "12345\r", 3, 123, key::kEnter},
        NumberCase{"five_digits", "99999\r", 5, 99999, key::kEnter},
        NumberCase{"backspace_takes_the_last_digit_back", "12\b3\r", 5, 13, key::kEnter},
        NumberCase{"backspace_on_nothing_is_ignored", "\b\b7\r", 5, 7, key::kEnter},
        NumberCase{"backspace_frees_a_place_for_a_digit", "123\b4\r", 3, 124, key::kEnter},
        NumberCase{"other_keys_are_ignored", "a1-2 x\r", 5, 12, key::kEnter},
        NumberCase{"leading_zeros", "007\r", 3, 7, key::kEnter}),
    CaseName);

// The whole script, checks included, is queued before ReadNumber runs, so each check sees the
// field while it is still open.
TEST_F(FieldsTest, ANumberFieldIsBlankedThenEchoesInTheCurrentColours) {
  screen.GoTo({30, 6});
  // Old digits are put down first so that missing blanking shows: typing 12 over them would leave
  // 12999.
  screen.Write("99999");
  screen.SetBackground(pc_colour::kLightGrey);
  screen.SetTextColour(pc_colour::kMagenta);
  terminal.Keys("12").Then([&] {
    EXPECT_TRUE(Shows({30, 6}, "12   ", kValueColour));
    EXPECT_EQ(screen.cursor(), (Position{32, 6}));
  });
  // Rubbing out has to clear the digit on the screen as well as in the value, and move the cursor
  // back from column 32 to 31.
  terminal.Keys("\b").Then([&] {
    EXPECT_TRUE(Shows({30, 6}, "1    ", kValueColour));
    EXPECT_EQ(screen.cursor_column(), 31);
  });
  terminal.Keys("\r");
  ReadNumber(session, {30, 6}, 5);
}

TEST_F(FieldsTest, ArrowKeysAreNotTakenForTheirScanCodes) {
  terminal.Extended(72).Extended(77).Keys("5\r");  // Up is scan code 72 ('H'), Right 77 ('M')
  EXPECT_EQ(ReadNumber(session, {30, 6}, 5).InputValue, 5);
}

// One value goes into three field types, each with its own expected result. The value -1 is what
// ReadNumber gives when nothing was taken.
struct StoreCase {
  const char* name;
  int32_t value;
  uint16_t word;
  int32_t long_int;
  uint8_t byte;
};

void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

class StoreNumberTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreNumberTest, ClampsToTheField) {
  const StoreCase& c = GetParam();
  // The starting values 777 and 77 are expected only in the case that stores nothing, so a store
  // that was skipped by mistake cannot pass elsewhere.
  uint16_t word = 777;
  int32_t long_int = 777;
  uint8_t byte = 77;
  StoreNumber(c.value, word);
  StoreNumber(c.value, long_int);
  StoreNumber(c.value, byte);
  EXPECT_EQ(word, c.word);
  EXPECT_EQ(long_int, c.long_int);
  EXPECT_EQ(byte, c.byte);
}

// Values stop at the limit and do not wrap: 300 gives a byte of 255, not 44, and 65536 gives a
// word of 65535, not 0. The 32-bit field stops at 65535 too, although it could hold 99999.
INSTANTIATE_TEST_SUITE_P(
    Values, StoreNumberTest,
    ::testing::Values(StoreCase{"nothing_taken_keeps_the_fields", -1, 777, 777, 77},
                      StoreCase{"zero", 0, 0, 0, 0}, StoreCase{"largest_byte", 255, 255, 255, 255},
                      StoreCase{"above_a_byte", 256, 256, 256, 255},
                      StoreCase{"three_hundred", 300, 300, 300, 255},
                      StoreCase{"largest_word", 65535, 65535, 65535, 255},
                      StoreCase{"above_a_word", 65536, 65535, 65535, 255},
                      StoreCase{"five_nines", 99999, 65535, 65535, 255}),
    CaseName);

TEST_F(FieldsTest, AnEditedFieldIsShownAgainOverFiveBlanksAndTheCursorGoesHome) {
  uint16_t field = 12345;
  screen.SetBackground(pc_colour::kLightGrey);
  screen.SetTextColour(pc_colour::kMagenta);
  terminal.Keys("7\r");
  // The ending key is the return value; the number itself comes back through the field, passed by
  // reference.
  EXPECT_EQ(EditNumber(session, {22, 9}, 5, field), key::kEnter);
  EXPECT_EQ(field, 7);
  EXPECT_TRUE(Shows({22, 9}, "7    ", kValueColour));
  EXPECT_TRUE(CursorHome());
}

TEST_F(FieldsTest, AFieldLeftWithEscShowsItsOldValue) {
  uint8_t field = 42;
  terminal.Keys("9\x1b");
  EXPECT_EQ(EditNumber(session, {66, 9}, 3, field, 3), key::kEscape);
  EXPECT_EQ(field, 42);
  // The typed 9 must be gone from the screen, replaced by the stored 42.
  EXPECT_EQ(screen.TextAt({66, 9}, 3), "42 ");
}

struct PathCase {
  const char* name;
  std::string keys;
  std::string stored;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class ReadPathTest : public SetupFixture, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ReadPathTest, StoresWhatWasTyped) {
  const PathCase& c = GetParam();
  // A known old path lets the cases that store nothing be told from those that store an empty
  // string.
  std::string field = "OLD.DAT";
  screen.SetBackground(pc_colour::kLightGrey);
  screen.SetTextColour(pc_colour::kMagenta);
  terminal.Keys(c.keys);
  ReadPath(session, 5, field);
  EXPECT_EQ(field, c.stored);
  // The 51 cells from column 29 reach column 79, one more than the longest path of 50. Expected
  // text longer than 51 would make the unsigned subtraction wrap.
  EXPECT_TRUE(Shows({29, 5}, c.stored + std::string(51 - c.stored.size(), ' '), kValueColour));
  EXPECT_TRUE(CursorHome());
}

// The control key case splits its literal after \x01 because a hex escape takes every hex digit
// that follows, and the c would become part of it.
INSTANTIATE_TEST_SUITE_P(
    Keys, ReadPathTest,
    ::testing::Values(PathCase{"keeps_its_case", "/srv/bbs/Users.dat\r", "/srv/bbs/Users.dat"},
                      PathCase{"a_blank_cannot_be_typed", "my users.dat\r", "myusers.dat"},
                      PathCase{"control_keys_are_ignored",
                               "a\tb\x01"
                               "c\r",
                               "abc"},
                      PathCase{"backspace_takes_the_last_character_back", "abx\bc\r", "abc"},
                      PathCase{"fifty_characters_at_most", std::string(60, 'p') + "\r",
                               std::string(50, 'p')},
                      PathCase{"code_page_437_characters", "C:\\\x81\xe1\r", "C:\\\x81\xe1"},
                      PathCase{"enter_alone_keeps_the_old_path", "\r", "OLD.DAT"},
                      PathCase{"esc_keeps_the_old_path", "new\x1b", "OLD.DAT"},
                      PathCase{"everything_rubbed_out_keeps_the_old_path", "ab\b\b\r", "OLD.DAT"}),
    CaseName);

TEST_F(FieldsTest, APathFieldIsBlankedFromColumn29AndEchoesThere) {
  std::string field = std::string(50, 'x');
  screen.GoTo({29, 7});
  screen.Write(field);
  // Two typed characters and 49 blanks make up the 51 cells, so none of the 50 old x characters
  // may remain.
  terminal.Keys("ab").Then([&] {
    EXPECT_EQ(screen.TextAt({29, 7}, 51), "ab" + std::string(49, ' '));
    EXPECT_EQ(screen.cursor_column(), 31);
  });
  terminal.Keys("\r");
  ReadPath(session, 7, field);
}

}  // namespace
}  // namespace vtr::testing

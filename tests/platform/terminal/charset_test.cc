/*
 * Checks how code page 437 bytes reach a terminal, either unchanged or as UTF-8. The first tests
 * pin down the two building blocks, the character of a byte and the UTF-8 bytes of a character.
 * The stream tests then run whole outputs through a StreamEncoder, which has to remember between
 * calls that it is inside an escape sequence. EncodeGlyphs is tested apart because it treats its
 * input as pictures, so an Esc starts no sequence there. The last table covers the text of a
 * setting that chooses between the two charsets.
 */
#include "platform/terminal/charset.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vtr {
namespace {

using namespace std::string_literals;

struct GlyphCase {
  uint8_t byte;
  char32_t character;
};

TEST(Cp437Test, MapsBytesToThePcGlyphs) {
  const GlyphCase cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x02, U'\u263B'}, {0x03, U'\u2665'}, {0x04, U'\u2666'},
      {0x05, U'\u2663'}, {0x06, U'\u2660'}, {0x07, U'\u2022'}, {0x0D, U'\u266A'}, {0x10, U'\u25BA'},
      {0x1B, U'\u2190'}, {0x1F, U'\u25BC'}, {0x20, U' '},      {0x41, U'A'},      {0x7E, U'~'},
      {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0x9E, U'\u20A7'}, {0xB0, U'\u2591'}, {0xB3, U'\u2502'},
      {0xC4, U'\u2500'}, {0xC9, U'\u2554'}, {0xDA, U'\u250C'}, {0xDB, U'\u2588'}, {0xE1, U'\u00DF'},
      {0xE6, U'\u00B5'}, {0xF9, U'\u2219'}, {0xFA, U'\u00B7'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  for (const GlyphCase& c : cases) {
    EXPECT_EQ(static_cast<uint32_t>(Cp437ToUnicode(c.byte)), static_cast<uint32_t>(c.character))
        << "byte " << int(c.byte);
  }
}

// Byte 0 is left out because it shares the blank with 0x20. Byte 0xFF does not clash with them: it
// is the no-break space U+00A0.
TEST(Cp437Test, EveryByteFromOneUpHasItsOwnCharacter) {
  std::set<char32_t> seen;
  // The counter is an int because a uint8_t would wrap from 0xFF to 0 and the loop would never
  // end.
  for (int byte = 1; byte <= 0xFF; ++byte) {
    EXPECT_TRUE(seen.insert(Cp437ToUnicode(static_cast<uint8_t>(byte))).second)
        << "byte " << byte << " repeats a character";
  }
  // The range stops before 0x7F, which is the glyph U+2302 and not the ASCII control character.
  for (int byte = 0x20; byte < 0x7F; ++byte) {
    EXPECT_EQ(static_cast<uint32_t>(Cp437ToUnicode(static_cast<uint8_t>(byte))),
              static_cast<uint32_t>(byte));
  }
}

// The rows cover one to four bytes. U+2502, for example, splits into the bits 0010, 010100 and
// 000010, which gives E2 94 82. The surrogate comes out as the replacement character U+FFFD.
TEST(Utf8Test, EncodesEveryLength) {
  struct Case {
    char32_t character;
    std::string bytes;
  };
  const Case cases[] = {
      {U'A', "A"},
      {U'\u00E9', "\xc3\xa9"},
      {U'\u2502', "\xe2\x94\x82"},
      {U'\U0001F0A1', "\xf0\x9f\x82\xa1"},
      {char32_t{0xD800}, "\xef\xbf\xbd"},  // a surrogate is not a character
  };
  for (const Case& c : cases) {
    // The string starts non-empty to prove that AppendUtf8 adds to it and does not overwrite it.
    std::string out = "x";
    AppendUtf8(c.character, out);
    EXPECT_EQ(out, "x" + c.bytes) << "U+" << std::hex << uint32_t(c.character);
  }
}

struct EncoderCase {
  std::string name;
  Charset charset;
  std::vector<std::string> chunks;
  std::string expected;
};

// GoogleTest finds this by the type's namespace and prints the name instead of a dump of the
// struct.
void PrintTo(const EncoderCase& c, std::ostream* out) { *out << c.name; }

class StreamEncoderTest : public ::testing::TestWithParam<EncoderCase> {};

TEST_P(StreamEncoderTest, EncodesTheStream) {
  const EncoderCase& c = GetParam();
  StreamEncoder encoder(c.charset);
  std::string out;
  // One encoder takes all the chunks, so a sequence cut between two of them must still come out
  // whole.
  for (const std::string& chunk : c.chunks) encoder.Encode(chunk, out);
  EXPECT_EQ(out, c.expected);
}

// Literals with a zero byte need the s suffix, or the string would end there. In "\x1b" "A" the
// literal is split because A is a hex digit and would join the escape. An Esc that starts no
// sequence vanishes: Esc A Esc Esc [m leaves A Esc [m. A sequence broken by CR vanishes too, but
// the CR itself goes out.
const EncoderCase kEncoderCases[] = {
    {.name = "cp437_passes_everything",
     .charset = Charset::kCp437,
     .chunks = {"\x1b[0;1;33;44m\x03\xb3\x00\x07\r\n\x1b"s, "[2J"},
     .expected = "\x1b[0;1;33;44m\x03\xb3\x00\x07\r\n\x1b[2J"s},
    {.name = "utf8_keeps_sequences_and_text",
     .charset = Charset::kUtf8,
     .chunks = {"\x1b[0;1;33;44mHi\x1b[2J"},
     .expected = "\x1b[0;1;33;44mHi\x1b[2J"},
    {.name = "utf8_keeps_driver_controls",
     .charset = Charset::kUtf8,
     .chunks = {"\x07\x08\x09\x0a\x0d"},
     .expected = "\x07\x08\x09\x0a\x0d"},
    {.name = "utf8_card_suits_are_glyphs",
     .charset = Charset::kUtf8,
     .chunks = {"\x03\x04\x05\x06"},
     .expected = "\xe2\x99\xa5\xe2\x99\xa6\xe2\x99\xa3\xe2\x99\xa0"},
    {.name = "utf8_other_controls_are_glyphs",
     .charset = Charset::kUtf8,
     .chunks = {"\x00\x01\x0c\x7f"s},
     .expected = " \xe2\x98\xba\xe2\x99\x80\xe2\x8c\x82"},
    {.name = "utf8_line_characters",
     .charset = Charset::kUtf8,
     .chunks = {"\xb3\xc4\xdb"},
     .expected = "\xe2\x94\x82\xe2\x94\x80\xe2\x96\x88"},
    {.name = "utf8_sequence_split_across_calls",
     .charset = Charset::kUtf8,
     .chunks = {"A\x1b", "[1;3", "1m\x03"},
     .expected = "A\x1b[1;31m\xe2\x99\xa5"},
    {.name = "utf8_sequence_bytes_are_not_glyphs",
     .charset = Charset::kUtf8,
     .chunks = {"\x1b[?25l\x1b[6n"},
     .expected = "\x1b[?25l\x1b[6n"},
    {.name = "utf8_lone_escape_dropped",
     .charset = Charset::kUtf8,
     .chunks = {"\x1b"
                "A\x1b\x1b[m"},
     .expected = "A\x1b[m"},
    {.name = "utf8_broken_sequence_dropped",
     .charset = Charset::kUtf8,
     .chunks = {"\x1b[31\rX"},
     .expected = "\rX"},
};
INSTANTIATE_TEST_SUITE_P(Streams, StreamEncoderTest, ::testing::ValuesIn(kEncoderCases),
                         [](const auto& info) { return info.param.name; });

// The length 11 is given because the first byte is zero. The seven bytes before the A become seven
// blanks, one each, so columns stay aligned; 0x03 and 0x0C pass unchanged.
TEST(EncodeGlyphsTest, Cp437BlanksWhatWouldMoveTheCursor) {
  std::string out;
  EncodeGlyphs(Charset::kCp437,
               std::string("\x00\x07\x08\x09\x0a\x0d\x1b"
                           "A\x03\x0c\xb3",
                           11),
               out);
  EXPECT_EQ(out, "       A\x03\x0c\xb3");
}

// Bell and Esc, which a StreamEncoder keeps as a control or a sequence start, are U+2022 and
// U+2190 here.
TEST(EncodeGlyphsTest, Utf8ShowsEveryByteAsItsGlyph) {
  std::string out;
  EncodeGlyphs(Charset::kUtf8,
               "\x07\x1b\x03"
               "A",
               out);
  EXPECT_EQ(out,
            "\xe2\x80\xa2\xe2\x86\x90\xe2\x99\xa5"
            "A");
}

// VANTORRA_UTF8's values: a yes chooses UTF-8, a no code page 437, anything else nothing (each
// program then follows its own default).
struct SettingCase {
  const char* name;
  const char* value;
  std::optional<Charset> chosen;
};

// Case and surrounding blanks do not matter, so "  Yes " is a yes, but the word must match as a
// whole: "utf8" chooses nothing.
const SettingCase kSettingCases[] = {
    {"One", "1", Charset::kUtf8},
    {"OnInLowerCase", "on", Charset::kUtf8},
    {"YesWithBlanks", "  Yes ", Charset::kUtf8},
    {"True", "TRUE", Charset::kUtf8},
    {"Zero", "0", Charset::kCp437},
    {"Off", "off", Charset::kCp437},
    {"No", "No", Charset::kCp437},
    {"False", "false", Charset::kCp437},
    {"Empty", "", std::nullopt},
    {"OnlyBlanks", "   ", std::nullopt},
    {"AnotherWord", "utf8", std::nullopt},
    {"Two", "2", std::nullopt},
};

class CharsetSettingTest : public ::testing::TestWithParam<SettingCase> {};

TEST_P(CharsetSettingTest, ChoosesOnlyOnAYesOrANo) {
  EXPECT_EQ(CharsetOfSetting(GetParam().value), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(Values, CharsetSettingTest, ::testing::ValuesIn(kSettingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vtr

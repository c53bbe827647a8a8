/*
 * Checks the conversions between a Colour, its one-byte cell attribute and the escape sequences
 * that set it on a terminal. Fixed cases pin the exact bytes, and loops over all 256 colours feed
 * the sequences to a ShadowScreen and look at the attribute of a glyph drawn after them, so a
 * sequence is judged by its effect as well as its spelling.
 */
#include "platform/screen/ansi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen/shadow_screen.h"

namespace vtr {
namespace {

struct SequenceCase {
  const char* name;
  Colour colour;
  std::string sequence;
};

void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }

class ColourSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(ColourSequenceTest, BuildsTheDoorsSgrSequence) {
  // A steady colour gives 0 and then its brightness, a blinking one its brightness and then 5.
  // Foreground 14 is 8 + 6: the 8 becomes the 1 for bright, and 6 becomes 33, because SGR numbers
  // have red in the lowest bit where colour numbers have blue.
  EXPECT_EQ(ColourSequence(GetParam().colour), GetParam().sequence);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, ColourSequenceTest,
    ::testing::Values(
        SequenceCase{.name = "YellowOnBlue", .colour = {14, 1, 0}, .sequence = "\x1b[0;1;33;44m"},
        SequenceCase{
            .name = "LightGreyOnBlack", .colour = {7, 0, 0}, .sequence = "\x1b[0;0;37;40m"},
        SequenceCase{
            .name = "BlinkingBrightRed", .colour = {12, 0, 1}, .sequence = "\x1b[1;5;31;40m"},
        SequenceCase{.name = "CyanOnBrown", .colour = {3, 6, 0}, .sequence = "\x1b[0;0;36;43m"},
        SequenceCase{
            .name = "BlinkingBrightBlueOnRed", .colour = {9, 4, 1}, .sequence = "\x1b[1;5;34;41m"},
        SequenceCase{
            .name = "BlinkingBlackOnWhite", .colour = {0, 7, 1}, .sequence = "\x1b[0;5;30;47m"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every colour a terminal can show: 16 foregrounds, 8 backgrounds, steady and blinking.
std::vector<Colour> AllColours() {
  std::vector<Colour> colours;
  for (uint8_t blink = 0; blink <= 1; ++blink) {
    for (uint8_t background = 0; background < 8; ++background) {
      for (uint8_t foreground = 0; foreground < 16; ++foreground) {
        colours.push_back({foreground, background, blink});
      }
    }
  }
  return colours;
}

TEST(ColourSequenceTest, EveryColourDrawsInItsOwnAttribute) {
  for (Colour colour : AllColours()) {
    // A fresh screen keeps the rendition left by the colour before out of the result.
    ShadowScreen screen;
    screen.Feed(ColourSequence(colour) + "x");
    EXPECT_EQ(screen.At({1, 1}).attribute, AttributeOf(colour))
        << int(colour.foreground) << " on " << int(colour.background) << " blink "
        << int(colour.blink);
  }
}

TEST(ColourChangeTest, TurnsAnyColourIntoAnyOther) {
  for (Colour from : AllColours()) {
    for (Colour to : AllColours()) {
      ShadowScreen screen;
      // Reverse video first: a change from an unknown rendition must undo it.
      screen.Feed("\x1b[7m" + ColourChange(std::nullopt, from) + ColourChange(from, to) + "x");
      // ASSERT stops at the first wrong pair; there are 65,536 of them.
      ASSERT_EQ(screen.At({1, 1}).attribute, AttributeOf(to))
          << int(from.foreground) << "/" << int(from.background) << "/" << int(from.blink) << " to "
          << int(to.foreground) << "/" << int(to.background) << "/" << int(to.blink);
    }
  }
}

TEST(ColourChangeTest, SendsOnlyWhatChanges) {
  EXPECT_EQ(ColourChange(Colour{14, 1, 0}, Colour{14, 1, 0}), "");
  // 14 and 15 are both bright, so the 1 need not be sent again.
  EXPECT_EQ(ColourChange(Colour{14, 7, 0}, Colour{15, 7, 0}), "\x1b[37m");
  EXPECT_EQ(ColourChange(Colour{0, 7, 0}, Colour{15, 7, 0}), "\x1b[1;37m");
  EXPECT_EQ(ColourChange(Colour{0, 7, 0}, Colour{0, 1, 0}), "\x1b[44m");
  // Brightness and blinking are switched off only by a reset, which sets everything again.
  EXPECT_EQ(ColourChange(Colour{15, 7, 0}, Colour{0, 7, 0}), "\x1b[0;30;47m");
  EXPECT_EQ(ColourChange(Colour{4, 0, 1}, Colour{4, 0, 0}), "\x1b[0;31;40m");
  EXPECT_EQ(ColourChange(std::nullopt, Colour{8, 4, 1}), "\x1b[0;1;5;30;41m");
}

TEST(AttributeTest, AColourAndItsCellAttributeConvertBothWays) {
  // The blink bit is 0x80, the background is shifted by four and the foreground is the low half: 1
  // * 16 + 14 is 0x1e, and 0x80 + 12 is 0x8c.
  EXPECT_EQ(AttributeOf(Colour{14, 1, 0}), 0x1e);
  EXPECT_EQ(AttributeOf(Colour{12, 0, 1}), 0x8c);
  for (Colour colour : AllColours()) EXPECT_EQ(ColourOfAttribute(AttributeOf(colour)), colour);
}

TEST(CursorSequenceTest, NamesTheRowFirst) {
  // A Position holds the column first, the reverse of the sequence.
  EXPECT_EQ(CursorSequence({1, 24}), "\x1b[24;1H");
  EXPECT_EQ(CursorSequence({80, 2}), "\x1b[2;80H");
}

}  // namespace
}  // namespace vtr

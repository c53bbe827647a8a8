/*
 * Checks the text that KeyPrompt builds from a list of key choices and a layout. A table pairs
 * each set of choices with the exact bytes expected, and one test walks the table and compares the
 * two. A second test swaps the layout's colours to see which escape codes are sent when they
 * differ. The comparisons cover the escape codes as well as the visible text, so a prompt that
 * looks the same on screen but switches colour differently still fails.
 */
#include "screen/key_prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vtr::testing {
namespace {

// Every "[K] - Label" prompt of the games and the bank, each pinned byte for byte as the door has
// always sent it, with the choices and layout that build it.
struct PromptCase {
  // Goes into the failure trace, since the loop runs all the cases inside a single test.
  const char* name;
  std::vector<KeyChoice> choices;
  // Fields left out keep their defaults. The expected bytes show these: no lead, a gap of two
  // blanks between choices, no trailing blanks and a switch to a black background at the end.
  KeyPromptLayout layout;
  // The gap and the trailing blanks come before the next colour code, so they are still sent in
  // the label's colour on blue. Roulette's gap of 3 gives "Play", three blanks, then the yellow
  // code of the next bracket.
  std::string expected;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<PromptCase>& Cases() {
  static const std::vector<PromptCase> cases{
      {"ExchangeFromTime",
       {{'F', "File Points"}, {'K', "Kilobytes"}},
       {.lead = "Please Choose : ", .trailing_blanks = 1},
       "\x1b[0;1;33;44mPlease Choose : [\x1b[35mF\x1b[33m] - \x1b[37mFile Points  "
       "\x1b[33m[\x1b[35mK\x1b[33m] - \x1b[37mKilobytes \x1b[40m"},
      {"ExchangeFromFilePoints",
       {{'T', "Time"}, {'K', "Kilobytes"}},
       {.lead = "Please Choose : ", .trailing_blanks = 1},
       "\x1b[0;1;33;44mPlease Choose : [\x1b[35mT\x1b[33m] - \x1b[37mTime  "
       "\x1b[33m[\x1b[35mK\x1b[33m] - \x1b[37mKilobytes \x1b[40m"},
      {"ExchangeFromKilobytes",
       {{'T', "Time"}, {'F', "File Points"}},
       {.lead = "Please Choose : ", .trailing_blanks = 1},
       "\x1b[0;1;33;44mPlease Choose : [\x1b[35mT\x1b[33m] - \x1b[37mTime  "
       "\x1b[33m[\x1b[35mF\x1b[33m] - \x1b[37mFile Points \x1b[40m"},
      {"SlotMachine",
       {{'P', "Play"}, {'Q', "Quit"}},
       {.trailing_blanks = 33},
       "\x1b[0;1;33;44m[\x1b[35mP\x1b[33m] - \x1b[37mPlay  \x1b[33m[\x1b[35mQ\x1b[33m] - "
       "\x1b[37mQuit                                 \x1b[40m"},
      {"Roulette",
       {{'P', "Play"}, {'Q', "Quit"}},
       {.gap = 3, .trailing_blanks = 17},
       "\x1b[0;1;33;44m[\x1b[35mP\x1b[33m] - \x1b[37mPlay   \x1b[33m[\x1b[35mQ\x1b[33m] - "
       "\x1b[37mQuit                 \x1b[40m"},
      {"ScratchLotto",
       {{'S', "Scratch"}, {'Q', "Quit"}},
       {.trailing_blanks = 18},
       "\x1b[0;1;33;44m[\x1b[35mS\x1b[33m] - \x1b[37mScratch  \x1b[33m[\x1b[35mQ\x1b[33m] - "
       "\x1b[37mQuit                  \x1b[40m"},
      {"CardMatch",
       {{'M', "Match"}, {'Q', "Quit"}},
       {.trailing_blanks = 17},
       "\x1b[0;1;33;44m[\x1b[35mM\x1b[33m] - \x1b[37mMatch  \x1b[33m[\x1b[35mQ\x1b[33m] - "
       "\x1b[37mQuit                 \x1b[40m"},
      {"HitStandDouble",
       {{'H', "Hit"}, {'S', "Stand"}, {'D', "Double"}},
       {.trailing_blanks = 6},
       "\x1b[0;1;33;44m[\x1b[35mH\x1b[33m] - \x1b[37mHit  \x1b[33m[\x1b[35mS\x1b[33m] - "
       "\x1b[37mStand  \x1b[33m[\x1b[35mD\x1b[33m] - \x1b[37mDouble      \x1b[40m"},
      {"SevenAndAHalf",
       {{'P', "Play"}, {'Q', "Quit"}},
       {.trailing_blanks = 26},
       "\x1b[0;1;33;44m[\x1b[35mP\x1b[33m] - \x1b[37mPlay  \x1b[33m[\x1b[35mQ\x1b[33m] - "
       "\x1b[37mQuit                          \x1b[40m"},
      {"HiLoTable",
       {{'P', "Play"}, {'Q', "Quit"}},
       {.trailing_blanks = 19},
       "\x1b[0;1;33;44m[\x1b[35mP\x1b[33m] - \x1b[37mPlay  \x1b[33m[\x1b[35mQ\x1b[33m] - "
       "\x1b[37mQuit                   \x1b[40m"},
      {"HiLoGuess",
       {{'H', "Higher"}, {'L', "Lower"}, {'C', "Change Card"}},
       {},
       "\x1b[0;1;33;44m[\x1b[35mH\x1b[33m] - \x1b[37mHigher  \x1b[33m[\x1b[35mL\x1b[33m] - "
       "\x1b[37mLower  \x1b[33m[\x1b[35mC\x1b[33m] - \x1b[37mChange Card\x1b[40m"},
      // Without a spare card left the prompt keeps the background blue.
      {"HiLoGuessWithoutChange",
       {{'H', "Higher"}, {'L', "Lower"}},
       {.trailing_blanks = 19, .ends_on_black = false},
       "\x1b[0;1;33;44m[\x1b[35mH\x1b[33m] - \x1b[37mHigher  \x1b[33m[\x1b[35mL\x1b[33m] - "
       "\x1b[37mLower                   "},
      {"BlackJack",
       {{'H', "Number Of Hands"}, {'Q', "Quit"}},
       {.trailing_blanks = 3},
       "\x1b[0;1;33;44m[\x1b[35mH\x1b[33m] - \x1b[37mNumber Of Hands  \x1b[33m[\x1b[35mQ\x1b[33m] "
       "- "
       "\x1b[37mQuit   \x1b[40m"},
      {"DrawPoker",
       {{'P', "Poker"}, {'Q', "Quit"}},
       {.trailing_blanks = 18},
       "\x1b[0;1;33;44m[\x1b[35mP\x1b[33m] - \x1b[37mPoker  \x1b[33m[\x1b[35mQ\x1b[33m] - "
       "\x1b[37mQuit                  \x1b[40m"},
      {"Poker",
       {{'P', "Play"}, {'Q', "Quit"}},
       {.trailing_blanks = 36},
       "\x1b[0;1;33;44m[\x1b[35mP\x1b[33m] - \x1b[37mPlay  \x1b[33m[\x1b[35mQ\x1b[33m] - "
       "\x1b[37mQuit                                    \x1b[40m"},
      {"StudPoker",
       {{'P', "Play"}, {'Q', "Quit"}},
       {.trailing_blanks = 17},
       "\x1b[0;1;33;44m[\x1b[35mP\x1b[33m] - \x1b[37mPlay  \x1b[33m[\x1b[35mQ\x1b[33m] - "
       "\x1b[37mQuit                 \x1b[40m"},
  };
  return cases;
}

TEST(KeyPromptTest, BuildsEachPromptOfTheGamesAndTheBankByteForByte) {
  for (const PromptCase& prompt : Cases()) {
    // The trace lasts for one pass of the loop and names the prompt in a failure message.
    SCOPED_TRACE(prompt.name);
    // EXPECT lets the loop go on after a mismatch, so one run reports all the prompts that differ.
    EXPECT_EQ(KeyPrompt(prompt.choices, prompt.layout), prompt.expected);
  }
}

TEST(KeyPromptTest, OtherColoursChangeOnlyWhatDiffers) {
  // A key in red on the same blue: only the foreground codes change; a dark label after a bright
  // key needs a reset and the whole colour.
  const KeyPromptLayout layout{
      .colours = {{pc_colour::kYellow, pc_colour::kBlue, 0},
                  {pc_colour::kLightRed, pc_colour::kBlue, 0},
                  {pc_colour::kLightGrey, pc_colour::kBlue, 0}},
  };
  // Yellow and light red both need the bold attribute, so 33 and 31 alone switch between them.
  // Light grey is 37 without bold; the 0 that ends bold also drops the background, so 44 has to be
  // sent again. The closing 40 is the default end on black.
  EXPECT_EQ(KeyPrompt({{'Y', "Yes"}}, layout),
            "\x1b[0;1;33;44m[\x1b[31mY\x1b[33m] - \x1b[0;37;44mYes\x1b[40m");
}

}  // namespace
}  // namespace vtr::testing

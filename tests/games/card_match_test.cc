/*
 * Plays whole turns of Card Match with scripted cards and keys, and checks the screen, the chips
 * and the day's counts. A turn deals a card to match, hides its copy at one of eight places and
 * gives the player two picks to find it. DealTurn queues the random values in the order the game
 * takes them, then the keys are queued, and the game runs last. Checks inside Then run in the
 * middle of the game, once the keys before them are used.
 */
#include "games/cards/card_match.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "games/card_game_fixture.h"

namespace vtr::testing {
namespace {

// The trailing blanks are part of what the game writes, so they are needed in the count;
// MessageLine gives the text without them.
constexpr const char* kFound = "Congratulations, You have Succeeded     ";
constexpr const char* kLost = "Sorry, You Loose                 ";
constexpr const char* kPickPrompt = "Please Choose A card                              ";

// Runs through the whole range of draws, so the result is exact and not statistical: 8 places x 10
// draws means 80 draws. A place outside 1..8 would appear as an extra key and fail the comparison.
TEST(CardMatchTargetTest, TheTargetPlaceIsUniformOverOneToEight) {
  std::map<int, int> places;
  for (uint32_t draw = 0; draw < kTargetDraws; ++draw) places[TargetPlaceOfDraw(draw)] += 1;
  EXPECT_EQ(places, (std::map<int, int>{
                        {1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}, {8, 10}}));
}

class CardMatchTest : public CardGameTest {
 protected:
  // The card to match, the draw that puts its copy at `target`, the eight cards dealt for the
  // places (the one for the target place is replaced by the copy).
  void DealTurn(const char* card_to_match, int target, const char* eight_cards) {
    // Keep these three steps in this order, as the target draw falls between the first card and
    // the eight others.
    Deal(card_to_match);
    random.Values({static_cast<uint32_t>(40 + target % 8)});
    Deal(eight_cards);
  }
  // The rank label of the card at place p (column 7p + 13 of row 7).
  std::string Label(int place) const { return Text({7 * place + 14, 8}, 1); }
};

// A hit on the first pick ends the turn, so the next key is already the "Q" of the table prompt.
// The stake of 10 comes back doubled: 1000 - 10 + 20 = 1010, a tally of 10.
TEST_F(CardMatchTest, TheCopyFoundWithTheFirstPickIsPaidAtOnce) {
  DealTurn("QH", 3, "2C 3C 4C 5C 6C 7C 8C 9C");
  terminal.Keys("M").Keys("10\r").Then([&] {
    EXPECT_EQ(Text({7, 8}, 1), "Q") << "the card to match lies face up";
    EXPECT_EQ(AttributeAt({7, 8}), Attribute(4, 7));
    for (int place = 1; place <= 8; ++place) EXPECT_TRUE(ShowsCardBack({7 * place + 13, 7}));
    EXPECT_EQ(MessageLine(), "Please Choose A card");
  });
  terminal.Keys("3").Keys("Q");
  EXPECT_EQ(CardMatchGame(visit), CommandResult::RedrawMenu());
  EXPECT_TRUE(random.done());
  EXPECT_TRUE(terminal.script_done()) << "no second pick";
  EXPECT_EQ(Label(3), "Q");
  EXPECT_EQ(AttributeAt({7 * 3 + 14, 8}), Attribute(4, 7)) << "the copy is the Queen of Hearts";
  EXPECT_EQ(Occurrences(kFound), 1u);
  EXPECT_EQ(RedChips(), 1010);
  EXPECT_EQ(RedTally(kCardMatch), 10);
  EXPECT_EQ(visit.gambler.PlaysToday[kCardMatch], 1);
}

// Place 7 shows an 8 because the seventh card dealt is 8C. The stake is simply lost: 1000 - 10 =
// 990.
TEST_F(CardMatchTest, TwoWrongPicksLose) {
  DealTurn("QH", 8, "2C 3C 4C 5C 6C 7C 8C 9C");
  terminal.Keys("M").Keys("10\r").Keys("1").Then([&] {
    EXPECT_EQ(Label(1), "2");
    EXPECT_EQ(MessageLine(), "Please Choose A card") << "a wrong first pick shows no message";
  });
  terminal.Keys("7").Keys("Q");
  CardMatchGame(visit);
  EXPECT_EQ(Label(7), "8");
  EXPECT_TRUE(ShowsCardBack({7 * 8 + 13, 7})) << "the copy stays hidden";
  EXPECT_EQ(Occurrences(kLost), 1u);
  EXPECT_EQ(Occurrences(kFound), 0u);
  EXPECT_EQ(RedChips(), 990);
}

TEST_F(CardMatchTest, PickingTheSamePlaceAgainDoesNotCount) {
  DealTurn("QH", 5, "2C 3C 4C 5C 6C 7C 8C 9C");
  terminal.Keys("M").Keys("10\r").Keys("11").Then([&] {
    EXPECT_EQ(Occurrences(kLost), 0u);
    // Once at the start, once after the wrong pick of place 1, and once after place 1 was refused.
    EXPECT_EQ(Occurrences(kPickPrompt), 3u) << "the prompt is shown again";
  });
  terminal.Keys("5").Keys("Q");
  CardMatchGame(visit);
  EXPECT_EQ(Occurrences(kFound), 1u);
  EXPECT_EQ(RedChips(), 1010);
}

// The first turn loses 100 with places 2 and 3, the second wins with place 1: 1000 - 100 - 10 + 20
// = 910.
TEST_F(CardMatchTest, TheNextTurnTurnsTheCardsBackAndErasesTheStakes) {
  DealTurn("QH", 5, "2C 3C 4C 5C 6C 7C 8C 9C");
  DealTurn("AS", 1, "2D 3D 4D 5D 6D 7D 8D 9D");
  terminal.Keys("M").Keys("100\r").Keys("23");
  terminal.Keys("M").Then([&] {
    EXPECT_EQ(Text({25, 17}, 3), "   ");
    EXPECT_TRUE(ShowsCardBack({6, 7}));
    EXPECT_TRUE(ShowsCardBack({7 * 2 + 13, 7}));
    EXPECT_TRUE(ShowsCardBack({7 * 3 + 13, 7}));
  });
  terminal.Keys("10\r").Keys("1").Keys("Q");
  CardMatchGame(visit);
  EXPECT_EQ(Text({7, 8}, 1), "A");
  EXPECT_EQ(Label(1), "A");
  EXPECT_EQ(RedChips(), 910);
  EXPECT_EQ(visit.gambler.PlaysToday[kCardMatch], 2);
}

}  // namespace
}  // namespace vtr::testing

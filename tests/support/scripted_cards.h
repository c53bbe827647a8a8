#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "support/scripted_random.h"
#include "table/cards.h"

namespace vtr::testing {

// Cards written as rank and suit: "AH" the Ace of Hearts, "10S", "QD", "7C".
Card CardOf(std::string_view text);
// Blank-separated cards: "AH KS 7C".
std::vector<Card> CardsOf(std::string_view text);

// The two random values that make one attempt of the deal give `card` through the deal's own
// formulas (a value 1-9999 from each draw, its low byte mod 4 and mod 13). The values lie far
// above the suit and rank numbers, so a deal that took them as they are would fail the test.
std::vector<uint32_t> DrawValuesFor(Card card);
// Scripts the deal of these cards, in this order, one attempt each.
void ScriptCards(ScriptedRandom& random, std::string_view cards);
void ScriptCards(ScriptedRandom& random, const std::vector<Card>& cards);

}  // namespace vtr::testing

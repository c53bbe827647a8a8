#pragma once

#include <string_view>

#include "support/scripted_cards.h"
#include "support/table_fixture.h"

namespace vtr::testing {

// A card game played on the table fixture: 1000 Red chips and no others (so Blue and Green
// stake 0 without a key), cards dealt as scripted.
class CardGameTest : public TableFixture {
 protected:
  CardGameTest() { visit.ChipsInHand = {1000, 0, 0}; }

  // The cards the deal will give, in the order dealt: "AH KS 7C".
  void Deal(std::string_view cards) { ScriptCards(random, cards); }
  int32_t RedChips() const { return visit.ChipsInHand[kRed]; }
  int32_t RedTally(GameIndex game) const { return visit.gambler.WinningsToday[kRed][game]; }
  bool ShowsCardBack(Position at) const { return Text({at.column + 1, at.row + 1}, 1) == "V"; }
};

}  // namespace vtr::testing

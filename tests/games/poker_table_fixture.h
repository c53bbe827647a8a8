#pragma once

#include <string>
#include <string_view>

#include "support/scripted_cards.h"
#include "support/table_fixture.h"

namespace vtr::testing {

// A table with chips in every colour whose deals are scripted, and a way to read the cards off
// the screen.
class PokerTableTest : public TableFixture {
 protected:
  PokerTableTest() { visit.ChipsInHand = {1000, 1000, 1000}; }

  // The next cards of the deal, in the order they are dealt.
  void Deal(std::string_view cards) { ScriptCards(random, cards); }

  // The message line up to the status bar's right end, trailing blanks removed.
  std::string Message() const {
    std::string text = Text({18, 24}, 60);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  // The card place at `at` as written for the deal ("QS"), "back" for a card back, "empty" for
  // an empty card place and "none" for the bare table cloth.
  std::string ShownCard(Position at) const {
    const char top_left = static_cast<char>(CellAt(at).character);
    const char label = static_cast<char>(CellAt({at.column + 1, at.row + 1}).character);
    const char middle = static_cast<char>(CellAt({at.column + 3, at.row + 2}).character);
    if (top_left != '\xda') return "none";
    if (middle >= '\x03' && middle <= '\x06') {
      std::string rank = Text({at.column + 1, at.row + 1}, 2);
      rank.erase(rank.find_last_not_of(' ') + 1);
      return rank + "HDCS"[middle - '\x03'];
    }
    if (label == 'V' && middle == 'T') return "back";
    return label == ' ' && middle == ' ' ? "empty" : "?";
  }

  // The five card places of a row whose card i lies at `at` moved right by 7 x i.
  std::string ShownRow(Position at) const {
    std::string text;
    for (int position = 1; position <= 5; ++position) {
      if (position > 1) text += ' ';
      text += ShownCard({at.column + 7 * position, at.row});
    }
    return text;
  }
};

}  // namespace vtr::testing

#pragma once

#include <cstdint>

#include "common/one_based.h"
#include "common/records.h"
#include "games/poker/poker_hand.h"

namespace vtr {

// What a poker game keeps from hand to hand besides the table's turn state.
struct PokerState {
  PokerHand PlayerHand;
  PokerHand BankHand;
  HandCategory PlayerCategory = kNoCombination;
  HandCategory BankCategory = kNoCombination;
  uint8_t PlayerValue = 0;
  uint8_t BankValue = 0;
  // Positions 1-5 of the player's hand chosen to be replaced.
  OneBased<bool, kHandSize> DrawSelection{};
  // Everything the player has staked in the hand, by colour.
  ByColour<int32_t> Pot{};
  // How many card places of each row the last stud hand used (0 in Poker).
  uint8_t CardsDealt = 0;
  // The game's last card-choice key; a blank until the first hand is played.
  char CommandKey = ' ';
};

// Every rank, suit and mark of both hands := 0.
inline void ClearPokerHands(PokerState& poker) {
  ClearPokerHand(poker.PlayerHand);
  ClearPokerHand(poker.BankHand);
}

}  // namespace vtr

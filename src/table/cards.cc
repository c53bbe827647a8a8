#include "table/cards.h"

namespace vtr {

void ClearTable(Table& table) {
  for (auto& suit : table.CardUsed) suit.fill(false);
  for (auto& hand : table.HandTable) hand.fill(0);
  for (auto& colour : table.BetTable) colour.fill(0);
}

}  // namespace vtr

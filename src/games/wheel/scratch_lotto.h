#pragma once

#include <cstdint>
#include <string_view>

#include "common/chips.h"
#include "table/table.h"
#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// Scratch Lotto, game 7: three tickets at once, one per chip colour, each with its own stake.
CommandResult ScratchLottoGame(Visit& visit);

// One cell's symbol 1-4: the visit's generator re-seeded from the time of day, 100 ms, then a
// number drawn uniformly from 1 to 1000, of which the symbol is the rest mod 4 (0 read as 4).
uint8_t DrawScratchCell(const Visit& visit);

// A win of one ticket: the message in the ticket's colour, multiplier x the colour's stake to its
// chips and the day's tally, the chips capped, then a pause to read it.
void ScratchPay(const Table& table, uint8_t message_colour, ChipColour colour, uint8_t multiplier,
                std::string_view message);

}  // namespace vtr

#pragma once

#include <cstdint>

#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// The Slot Machine, game 8: stakes on any of eight lines through nine windows, then a pull.
CommandResult SlotMachineGame(Visit& visit);

// One window's draw: 100 ms, the visit's generator re-seeded from the time of day, b drawn
// uniformly from 1 to 65534; the window's draw value 1-17 is b mod 17 with 0 read as 17.
uint8_t DrawSlotWindowValue(const Visit& visit);

}  // namespace vtr

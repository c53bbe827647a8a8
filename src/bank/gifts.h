#pragma once

#include <cstdint>
#include <optional>

#include "common/chips.h"
#include "common/records.h"
#include "visit/command_result.h"
#include "visit/visit.h"

namespace vtr {

// A gambler found by name: the record number in GAMBLERS.VTR and the record as it stood there.
struct BankMember {
  uint32_t RecipientIndex = 0;
  GamblerRecord RecipientRecord;
  uint32_t RecipientUserIndex = 0;  // the recipient's record in the BBS user file
};

// Asks for a user name on the message line and looks for a BBS user of that name with a gambler
// record; nothing when there is none. The caller's own records in memory are not touched.
std::optional<BankMember> FindBankMember(const Visit& visit);

// An account holding given to another gambler's account of the same colour (capped at 65535
// there); it counts against the giver's daily withdrawal maximum. Both gamblers' records are
// written at once, the giver's BBS user record with them, so that the gift is neither lost nor
// kept twice whatever ends the visit. A gift to oneself is refused.
CommandResult BankGive(Visit& visit, ChipColour colour);

}  // namespace vtr

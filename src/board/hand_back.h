#pragma once

#include <filesystem>

#include "board/drop_file.h"
#include "visit/visit.h"

namespace vtr {

// Synchronet takes a door's changes to its caller back from MODUSER.DAT, in the folder of the
// drop file (store/hand_back_file.h). Each commit of the visit puts the file in place whole.

// Whether the drop file's board takes the visit's changes back this way.
bool BoardTakesHandBack(const DropFileUser& caller);
// Where the hand-back of that drop file goes: MODUSER.DAT beside it (in lower case beside a drop
// file named in lower case).
std::filesystem::path HandBackFile(const std::filesystem::path& drop_file);

// At the start of the visit: a hand-back left over from an earlier program is removed, so that
// a visit that ends before its first commit hands back nothing.
void ClearHandBack(Visit& visit);

}  // namespace vtr

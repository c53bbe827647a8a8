#pragma once

#include "common/bbs_records.h"
#include "common/records.h"

namespace vtr {

// A gambler record that two nodes changed at once, joined field by field. `base` is the record as
// this node last read or wrote it, `ours` this node's copy now, `theirs` the record as the file
// holds it now (another node's gift, or the same gambler on another node).
// - Counts (loans, account, the day's deposits, withdrawals, plays and winnings) take both
//   nodes' changes: ours moved by the difference between theirs and base, kept inside the field's
//   range (0-65535 for a Word).
// - The other fields (name, dates, the birthday mark) are ours where this node changed them and
//   theirs otherwise.
// Bytes no field covers are ours.
GamblerRecord MergeGamblerRecord(const GamblerRecord& base, const GamblerRecord& ours,
                                 const GamblerRecord& theirs);

// The same for the BBS user record: the credits (minutes left, file points, kilobytes downloaded
// today) move by this node's own change, kept inside their fields' ranges; every other byte is
// ours where this node changed it and theirs otherwise (the BBS's own fields as the file holds
// them now).
BbsUserRecord MergeBbsUserRecord(const BbsUserRecord& base, const BbsUserRecord& ours,
                                 const BbsUserRecord& theirs);

}  // namespace vtr

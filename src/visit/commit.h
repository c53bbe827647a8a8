#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "visit/journal.h"
#include "visit/visit.h"

namespace vtr {

// The records of a commit, in the order of its places.
using RecordImages = std::vector<RecordImage>;
// What a commit writes, decided from the records as they stand on the disk.
using DecideCommit = std::function<RecordImages(const RecordImages& on_disk)>;
// Each record as the node last had it from the disk and as the node has it now.
using CommitIntent = std::vector<std::pair<RecordImage, RecordImage>>;

enum class CommitEnd { kWritten, kLeftForNextStart };

// The visit's journal, opened at its first use.
Journal& JournalOf(Visit& visit);

// Writes several records all or nothing. Under the gates of the gamblers the records belong to,
// the records are read, `decide` gives what they become, both images go into the journal and
// reach the disk, then each record is written under its own lock (released before the disk is
// waited for), and the entry is cleared once every record is on the disk. Cut anywhere, a later
// start finishes the entry (FinishLeftCommits), so the records end exactly as before or as after.
// - A gate that cannot be had in time: with an intent, the change is journaled for a later start
//   (kLeftForNextStart); without one nothing is written and LockUnavailable is raised.
// - A record lock that cannot be had in time leaves the rest of the commit to a later start
//   (kLeftForNextStart); a failed write or sync raises its run-time error, the commit likewise
//   left to a later start.
CommitEnd CommitRecords(Visit& visit, const std::vector<RecordPlace>& places,
                        const DecideCommit& decide, const CommitIntent* intent = nullptr);

// Finishes what nodes that are gone left in the journal; an entry whose gamblers another node is
// committing for at the moment is left for later.
void FinishLeftCommits(Visit& visit);

// What a record of an unfinished commit is to become, from what the file holds now: nothing to
// do when it holds the commit's image; the commit's image when it holds the earlier one, or bytes
// of the two only (a write cut short by a power cut); otherwise (a program outside the door
// changed it meanwhile) the commit's change joined with that.
RecordImage FinishedImage(const JournalRecord& record, const RecordImage& now);

}  // namespace vtr

#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "store/hand_back_file.h"
#include "store/journal.h"
#include "visit/visit.h"

namespace vtr {

// The records of a commit, in the order of its places.
using RecordImages = std::vector<RecordImage>;
// What a commit writes, decided from the records as they stand on the disk.
using DecideCommit = std::function<RecordImages(const RecordImages& on_disk)>;
// Each record as the node last had it from the disk and as the node has it now.
using CommitIntent = std::vector<std::pair<RecordImage, RecordImage>>;

enum class CommitEnd { kWritten, kLeftForNextStart };

// The hand-back a commit puts in place with its records, decided after `decide` has run; nothing
// when the commit hands nothing back.
using DecideHandBack = std::function<std::optional<HandBackWrite>()>;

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
// With a hand-back, the board's file is put in place between the journal entry and the records:
// its new text is written beside it and reaches the disk first, the entry (which names that
// waiting file) reaches the disk, the waiting file is renamed over the board's, and the entry is
// written again without the name before any record is. A later start that finds the entry still
// naming the waiting file tells from the file whether the rename happened: still there, it did
// not (the commit is undone and the file removed); gone, it may have, and each record gets the
// image that holds no more for the caller than either (JournalRecord::fallback). That is the one
// moment, between the rename and the entry's next write, at which the board and the records can
// disagree, and then only to the caller's loss.
CommitEnd CommitRecords(Visit& visit, const std::vector<RecordPlace>& places,
                        const DecideCommit& decide, const CommitIntent* intent = nullptr,
                        const DecideHandBack& hand_back = {});

// Finishes what nodes that are gone left in the journal; an entry whose gamblers another node is
// committing for at the moment is left for later.
void FinishLeftCommits(Visit& visit);

// What a record of an unfinished commit is to become, from what the file holds now: nothing to
// do when it holds the commit's image; the commit's image when it holds the earlier one, or bytes
// of the two only (a write cut short by a power cut); otherwise (a program outside the door
// changed it meanwhile) the commit's change joined with that.
RecordImage FinishedImage(const JournalRecord& record, const RecordImage& now);

// Of two images of a record, one that holds no more for the caller than either: each account and
// credit at the lower of the two, each debt and the day's downloads at the higher, every other
// byte as in `after`.
RecordImage LeastForTheCaller(RecordKind kind, const RecordImage& before, const RecordImage& after);

}  // namespace vtr

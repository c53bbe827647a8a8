#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files/file_system.h"

namespace vtr {

inline constexpr const char* kJournalFileName = "JOURNAL.VTR";

// Where a node's slot begins; each is this long.
inline constexpr uint64_t kJournalSlotBytes = 16 * 1024;
inline constexpr uint64_t JournalSlotOffset(uint32_t slot) { return slot * kJournalSlotBytes; }

// Where the journal keeps a gambler's claim and gate (lock bytes that hold no data).
uint64_t ClaimLockOffset(uint32_t owner);
uint64_t GateLockOffset(uint32_t owner);

// A record a commit changes: which file, which record, and whose: the BBS user index of the
// gambler it belongs to, whose gate guards it.
enum class RecordKind : uint8_t { kGambler = 1, kBbsUser = 2 };
struct RecordPlace {
  RecordKind kind = RecordKind::kGambler;
  uint32_t index = 0;
  uint32_t owner = 0;
  friend bool operator==(const RecordPlace&, const RecordPlace&) = default;
};

using RecordImage = std::vector<uint8_t>;

// One record of an unfinished commit with two images of it. Prepared: the record as it stood
// before the commit and as the commit leaves it. Not prepared (the commit could not begin): the
// record as the node had last read or written it and as the node has it now; the change is
// their difference, joined with the record as it stands when the commit is finished.
struct JournalRecord {
  RecordPlace place;
  RecordImage first;
  RecordImage second;
  // Only in an entry that awaits its hand-back: the record as a later start leaves it when it
  // cannot tell whether the board took the hand-back (no count the caller holds higher than in
  // either image).
  RecordImage fallback;
};

struct JournalEntry {
  bool prepared = false;
  std::vector<JournalRecord> records;
  // A prepared entry whose hand-back to the board is written but not yet in place: the
  // temporary file that is renamed over the board's file. Empty once it is in place (or when the
  // commit hands nothing back).
  std::string awaiting_hand_back;
};

// An entry as the journal holds it: a header (a mark, the length, a checksum), then the records.
// A damaged or half-written entry decodes as nothing: it was never whole on the disk, so no
// record was written after it.
std::vector<uint8_t> EncodeJournalEntry(const JournalEntry& entry);
std::optional<JournalEntry> DecodeJournalEntry(std::span<const uint8_t> bytes);
// The length of a record of that kind.
size_t RecordSize(RecordKind kind);

// JOURNAL.VTR in the door folder, open for the whole run (closing any handle of it would release
// every lock the process holds on it). It holds one slot per node at work, in which a commit
// changing several records is written before any of them and cleared once they are on the disk;
// a slot whose owner is gone (its lock is free) and that still holds an entry is a commit that a
// later start finishes. Beyond the slots, two lock bytes per gambler that hold no data:
// - the claim, held while the gambler is in play: one node per gambler;
// - the gate, held while a commit reads and writes the gambler's records, so that a gift from
//   another node never comes between a commit's journal entry and its writes.
// Locks of the process: the kernel releases them however the process ends.
class Journal final {
 public:
  // Opens the journal of the node, creating it when it is missing (never emptying one that is
  // there). Raises the run-time error of a failed open.
  static std::unique_ptr<Journal> Open(FileSystem& files, const OwnFile& file, uint32_t node = 0);
  explicit Journal(std::unique_ptr<FileHandle> file, uint32_t node = 0);

  // Takes the gambler's claim unless another process holds it.
  bool Claim(uint32_t owner);
  // The gate, waited for within the bounded lock wait. False when it could not be had.
  bool LockGate(uint32_t owner);
  void UnlockGate(uint32_t owner);

  // This process's slot, taken on first use: from the node's own slot on, the first that no other
  // process holds and that holds no entry. It is written whole (and waited for) only the first
  // time it is taken, when the file grows to hold it; later it is taken as it is. Raises the
  // run-time error of a failed write.
  uint32_t OwnSlot();
  // The slot keeps its unfinished entry for a later start; later commits take another slot.
  void AbandonOwnSlot();
  // Whether this process holds the slot as its own (now or abandoned).
  bool IsMine(uint32_t slot) const;
  const std::vector<uint32_t>& AbandonedSlots() const { return abandoned_slots_; }

  uint32_t SlotCount() const;
  // A slot no other process holds, taken; false when another process holds it.
  bool TakeSlot(uint32_t slot);
  void ReleaseSlot(uint32_t slot);
  // The entry in a slot; nothing for an empty slot or one that never became whole.
  std::optional<JournalEntry> ReadEntry(uint32_t slot) const;
  // Whether the slot begins with an entry's mark, read without taking it: a slot without one
  // holds no entry, and need not be taken to be looked at.
  bool MayHoldEntry(uint32_t slot) const;
  // Written and on the disk before the call returns; run-time error 101 when it fails.
  void WriteEntry(uint32_t slot, const JournalEntry& entry);
  void ClearEntry(uint32_t slot);

 private:
  // Whether the slot has been written whole (it ends in the slot's end mark).
  bool IsLaidOut(uint32_t slot) const;
  // The slot written whole, empty, and on the disk.
  void LayOut(uint32_t slot);

  std::unique_ptr<FileHandle> file_;
  // Where the search for a free slot begins: nodes that start together each try their own first.
  uint32_t first_slot_ = 0;
  std::optional<uint32_t> own_slot_;
  std::vector<uint32_t> abandoned_slots_;
};

}  // namespace vtr

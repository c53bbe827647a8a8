#include "store/journal.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "common/bbs_records.h"
#include "common/byte_codec.h"
#include "common/records.h"
#include "platform/process/errors.h"

namespace vtr {
namespace {

// Every slot is long enough for a gift's three records with both images of each.
constexpr uint64_t kSlotBytes = kJournalSlotBytes;
// A slot written whole ends in this mark, beyond any entry: a slot without it may still be a hole
// in the file (or cut short), in which a disk that has filled would find no room for an entry.
constexpr uint32_t kSlotEndMark = 0x534C5456;  // "VTLS"
constexpr size_t kSlotEndMarkBytes = 4;
// The gamblers' claims and gates lie far beyond any slot: lock bytes hold no data.
constexpr uint64_t kLockBytes = uint64_t{1} << 40;
constexpr uint32_t kEntryMark = 0x4A525456;  // "VTRJ"
constexpr size_t kHeaderBytes = 12;          // mark, length, checksum
constexpr size_t kRecordHeaderBytes = 9;     // kind, index, owner
// Node N starts its search for a free slot at slot N - 1 (node 0 at slot 0); node numbers beyond
// this many share the first slots again, so that the journal stays small (a megabyte at most).
constexpr uint32_t kNodeSlots = 64;
// The first byte of an entry that awaits its hand-back (0 and 1: not prepared, prepared).
constexpr uint8_t kAwaitingHandBack = 2;

uint32_t FirstSlotOf(uint32_t node) { return node == 0 ? 0 : (node - 1) % kNodeSlots; }

uint64_t SlotOffset(uint32_t slot) { return JournalSlotOffset(slot); }

// FNV-1a: enough to tell an entry cut short by a power cut from a whole one.
uint32_t Checksum(std::span<const uint8_t> bytes) {
  uint32_t hash = 2166136261u;
  for (uint8_t byte : bytes) hash = (hash ^ byte) * 16777619u;
  return hash;
}

// A lock is had, or the file system keeps no locks (some network disks): the journal is then used
// without them, as every other file is.
bool Had(int error) {
  return error == 0 || error == ENOLCK || error == EOPNOTSUPP || error == EINVAL;
}

// Waits until the journal is on the disk; a file that cannot be synchronised has nothing to wait
// for.
bool Synced(FileHandle& file) {
  int error = file.Sync();
  return error == 0 || error == EINVAL || error == EROFS;
}

bool IsKnownKind(uint8_t kind) {
  return kind == uint8_t(RecordKind::kGambler) || kind == uint8_t(RecordKind::kBbsUser);
}

void PutImage(std::vector<uint8_t>& out, const RecordImage& image, RecordKind kind) {
  if (image.size() != RecordSize(kind)) throw std::invalid_argument("image of the wrong size");
  out.insert(out.end(), image.begin(), image.end());
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(value >> shift));
}

}  // namespace

uint64_t ClaimLockOffset(uint32_t owner) { return kLockBytes + 2 * uint64_t{owner}; }
uint64_t GateLockOffset(uint32_t owner) { return ClaimLockOffset(owner) + 1; }

size_t RecordSize(RecordKind kind) {
  return kind == RecordKind::kGambler ? GamblerRecord::kSize : BbsUserRecord::kSize;
}

std::vector<uint8_t> EncodeJournalEntry(const JournalEntry& entry) {
  std::vector<uint8_t> body;
  const bool awaiting = entry.prepared && !entry.awaiting_hand_back.empty();
  body.push_back(awaiting ? kAwaitingHandBack : entry.prepared ? 1 : 0);
  body.push_back(uint8_t(entry.records.size()));
  for (const JournalRecord& record : entry.records) {
    body.push_back(uint8_t(record.place.kind));
    PutU32(body, record.place.index);
    PutU32(body, record.place.owner);
    PutImage(body, record.first, record.place.kind);
    PutImage(body, record.second, record.place.kind);
  }
  if (awaiting) {
    for (const JournalRecord& record : entry.records) {
      PutImage(body, record.fallback, record.place.kind);
    }
    const std::string& path = entry.awaiting_hand_back;
    if (path.size() > 0xFFFF) throw std::invalid_argument("hand-back path too long");
    body.push_back(uint8_t(path.size()));
    body.push_back(uint8_t(path.size() >> 8));
    body.insert(body.end(), path.begin(), path.end());
  }
  std::vector<uint8_t> bytes;
  PutU32(bytes, kEntryMark);
  PutU32(bytes, uint32_t(body.size()));
  PutU32(bytes, Checksum(body));
  bytes.insert(bytes.end(), body.begin(), body.end());
  if (bytes.size() > kSlotBytes - kSlotEndMarkBytes) {
    throw std::invalid_argument("journal entry too long");
  }
  return bytes;
}

std::optional<JournalEntry> DecodeJournalEntry(std::span<const uint8_t> bytes) {
  if (bytes.size() < kHeaderBytes) return std::nullopt;
  ByteReader header(bytes.first(kHeaderBytes));
  if (uint32_t(header.I32()) != kEntryMark) return std::nullopt;
  const uint32_t length = uint32_t(header.I32());
  const uint32_t checksum = uint32_t(header.I32());
  if (length < 2 || length > bytes.size() - kHeaderBytes) return std::nullopt;
  std::span<const uint8_t> body = bytes.subspan(kHeaderBytes, length);
  if (Checksum(body) != checksum) return std::nullopt;
  JournalEntry entry;
  const bool awaiting = body[0] == kAwaitingHandBack;
  entry.prepared = body[0] == 1 || awaiting;
  const size_t count = body[1];
  size_t at = 2;
  for (size_t i = 0; i < count; ++i) {
    if (at + kRecordHeaderBytes > body.size() || !IsKnownKind(body[at])) return std::nullopt;
    ByteReader place(body.subspan(at, kRecordHeaderBytes));
    JournalRecord record;
    record.place.kind = RecordKind(place.U8());
    record.place.index = uint32_t(place.I32());
    record.place.owner = uint32_t(place.I32());
    at += kRecordHeaderBytes;
    const size_t size = RecordSize(record.place.kind);
    if (at + 2 * size > body.size()) return std::nullopt;
    record.first.assign(body.begin() + at, body.begin() + at + size);
    record.second.assign(body.begin() + at + size, body.begin() + at + 2 * size);
    at += 2 * size;
    entry.records.push_back(std::move(record));
  }
  if (awaiting) {
    for (JournalRecord& record : entry.records) {
      const size_t size = RecordSize(record.place.kind);
      if (at + size > body.size()) return std::nullopt;
      record.fallback.assign(body.begin() + at, body.begin() + at + size);
      at += size;
    }
    if (at + 2 > body.size()) return std::nullopt;
    const size_t length = size_t(body[at]) | size_t(body[at + 1]) << 8;
    at += 2;
    if (length == 0 || at + length > body.size()) return std::nullopt;
    entry.awaiting_hand_back.assign(body.begin() + at, body.begin() + at + length);
    at += length;
  }
  if (at != body.size()) return std::nullopt;
  return entry;
}

Journal::Journal(std::unique_ptr<FileHandle> file, uint32_t node)
    : file_(std::move(file)), first_slot_(FirstSlotOf(node)) {}

std::unique_ptr<Journal> Journal::Open(FileSystem& files, const OwnFile& file, uint32_t node) {
  FileSystem::Opened opened = files.Open(file, OpenMode::kReadWrite);
  if (!opened.file && opened.error == ENOENT) {
    // Created by an append, which never empties a journal another node made at the same moment.
    FileSystem::Opened created = files.Open(file, OpenMode::kAppend);
    if (created.file) created.file->Close();
    opened = files.Open(file, OpenMode::kReadWrite);
  }
  if (!opened.file) RaiseRunTimeError(DosErrorFromErrno(opened.error));
  return std::make_unique<Journal>(std::move(opened.file), node);
}

bool Journal::Claim(uint32_t owner) { return Had(file_->TryLock(ClaimLockOffset(owner), 1)); }

bool Journal::LockGate(uint32_t owner) { return Had(file_->Lock(GateLockOffset(owner), 1)); }

void Journal::UnlockGate(uint32_t owner) { file_->Unlock(GateLockOffset(owner), 1); }

uint32_t Journal::SlotCount() const {
  uint64_t length = 0;
  if (int error = file_->Size(length)) RaiseRunTimeError(DosErrorFromErrno(error));
  return uint32_t((length + kSlotBytes - 1) / kSlotBytes);
}

bool Journal::TakeSlot(uint32_t slot) { return Had(file_->TryLock(SlotOffset(slot), kSlotBytes)); }

void Journal::ReleaseSlot(uint32_t slot) { file_->Unlock(SlotOffset(slot), kSlotBytes); }

uint32_t Journal::OwnSlot() {
  if (own_slot_) return *own_slot_;
  for (uint32_t slot = first_slot_;; ++slot) {
    if (IsMine(slot) || !TakeSlot(slot)) continue;
    if (slot < SlotCount() && ReadEntry(slot)) {
      // Left by a node that is gone: finished by a later start, not written over.
      ReleaseSlot(slot);
      continue;
    }
    // Written whole once, so that a later entry fits even on a disk that has filled; a slot laid
    // out by an earlier visit is taken as it is.
    if (!IsLaidOut(slot)) LayOut(slot);
    own_slot_ = slot;
    return slot;
  }
}

bool Journal::IsLaidOut(uint32_t slot) const {
  std::vector<uint8_t> end(kSlotEndMarkBytes);
  IoResult read = ReadFully(*file_, SlotOffset(slot + 1) - end.size(), end);
  if (read.error != 0) RaiseRunTimeError(dos_error::kReadPastEnd);
  return read.bytes == end.size() && uint32_t(ByteReader(end).I32()) == kSlotEndMark;
}

void Journal::LayOut(uint32_t slot) {
  std::vector<uint8_t> whole(kSlotBytes - kSlotEndMarkBytes, 0);
  PutU32(whole, kSlotEndMark);
  IoResult written = WriteFully(*file_, SlotOffset(slot), whole);
  if (written.error != 0 || !Synced(*file_)) RaiseRunTimeError(dos_error::kDiskWrite);
}

void Journal::AbandonOwnSlot() {
  if (own_slot_) abandoned_slots_.push_back(*own_slot_);
  own_slot_.reset();
}

bool Journal::IsMine(uint32_t slot) const {
  return own_slot_ == slot || std::find(abandoned_slots_.begin(), abandoned_slots_.end(), slot) !=
                                  abandoned_slots_.end();
}

std::optional<JournalEntry> Journal::ReadEntry(uint32_t slot) const {
  std::vector<uint8_t> bytes(kSlotBytes);
  IoResult read = ReadFully(*file_, SlotOffset(slot), bytes);
  if (read.error != 0) RaiseRunTimeError(dos_error::kReadPastEnd);
  bytes.resize(read.bytes);
  return DecodeJournalEntry(bytes);
}

bool Journal::MayHoldEntry(uint32_t slot) const {
  std::vector<uint8_t> mark(sizeof kEntryMark);
  IoResult read = ReadFully(*file_, SlotOffset(slot), mark);
  if (read.error != 0) RaiseRunTimeError(dos_error::kReadPastEnd);
  return read.bytes == mark.size() && uint32_t(ByteReader(mark).I32()) == kEntryMark;
}

void Journal::WriteEntry(uint32_t slot, const JournalEntry& entry) {
  std::vector<uint8_t> bytes = EncodeJournalEntry(entry);
  IoResult written = WriteFully(*file_, SlotOffset(slot), bytes);
  if (written.error != 0 || !Synced(*file_)) RaiseRunTimeError(dos_error::kDiskWrite);
}

void Journal::ClearEntry(uint32_t slot) {
  const std::vector<uint8_t> cleared(kHeaderBytes, 0);
  IoResult written = WriteFully(*file_, SlotOffset(slot), cleared);
  if (written.error != 0 || !Synced(*file_)) RaiseRunTimeError(dos_error::kDiskWrite);
}

}  // namespace vtr

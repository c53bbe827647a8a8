#include "store/commit.h"

#include <algorithm>
#include <set>
#include <span>

#include "common/bbs_records.h"
#include "common/records.h"
#include "platform/files/record_file.h"
#include "platform/process/errors.h"
#include "store/data_files.h"
#include "store/gambler_merge.h"
#include "store/journal.h"

namespace vtr {
namespace {

RecordFile OpenRecords(const Visit& visit, RecordKind kind) {
  if (kind == RecordKind::kGambler) {
    return RecordFile::Open(visit.files, visit.CasinoFile(kGamblersFileName), GamblerRecord::kSize);
  }
  return RecordFile::Open(visit.files, visit.BbsFile(visit.setup.BbsUserPath),
                          BbsUserRecord::kSize);
}

RecordImage ReadImage(RecordFile& file, const RecordPlace& place) {
  RecordImage image(RecordSize(place.kind));
  file.Seek(place.index);
  file.Read(image);
  return image;
}

template <typename Record, typename Decode>
Record Decoded(const RecordImage& image, Decode decode) {
  return decode(std::span<const uint8_t, Record::kSize>(image.data(), Record::kSize));
}

template <typename Record>
RecordImage ImageOfRecord(const Record& record) {
  auto bytes = Encode(record);
  return RecordImage(bytes.begin(), bytes.end());
}

template <typename Record, typename Decode, typename Merge>
RecordImage MergeAs(const RecordImage& base, const RecordImage& ours, const RecordImage& theirs,
                    Decode decode, Merge merge) {
  auto as_record = [&](const RecordImage& image) {
    return decode(std::span<const uint8_t, Record::kSize>(image.data(), Record::kSize));
  };
  auto merged = Encode(merge(as_record(base), as_record(ours), as_record(theirs)));
  return RecordImage(merged.begin(), merged.end());
}

RecordImage MergeImages(RecordKind kind, const RecordImage& base, const RecordImage& ours,
                        const RecordImage& theirs) {
  if (kind == RecordKind::kGambler) {
    return MergeAs<GamblerRecord>(base, ours, theirs, DecodeGamblerRecord, MergeGamblerRecord);
  }
  return MergeAs<BbsUserRecord>(base, ours, theirs, DecodeBbsUserRecord, MergeBbsUserRecord);
}

// The gates of the gamblers a commit's records belong to: all or none, taken in the order of the
// gamblers (two commits that need the same two gates never wait for each other crosswise) and
// released when this goes.
class Gates final {
 public:
  // `held`: gates the caller holds already, left to the caller.
  Gates(Journal& journal, const std::vector<RecordPlace>& places,
        const std::set<uint32_t>& held = {})
      : journal_(journal) {
    for (const RecordPlace& place : places) {
      if (!held.contains(place.owner)) wanted_.insert(place.owner);
    }
  }
  ~Gates() { Release(); }
  Gates(const Gates&) = delete;
  Gates& operator=(const Gates&) = delete;

  bool Take() {
    for (uint32_t owner : wanted_) {
      if (!journal_.LockGate(owner)) {
        Release();
        return false;
      }
      taken_.push_back(owner);
    }
    return true;
  }

 private:
  void Release() {
    for (uint32_t owner : taken_) journal_.UnlockGate(owner);
    taken_.clear();
  }

  Journal& journal_;
  std::set<uint32_t> wanted_;
  std::vector<uint32_t> taken_;
};

std::vector<RecordPlace> PlacesOf(const JournalEntry& entry) {
  std::vector<RecordPlace> places;
  for (const JournalRecord& record : entry.records) places.push_back(record.place);
  return places;
}

// One record of a prepared entry written, under its own lock; the disk is waited for after the
// lock is released. A record that already holds what the commit leaves is neither written nor
// waited for.
void FinishRecord(const Visit& visit, const JournalRecord& record) {
  RecordFile file = OpenRecords(visit, record.place.kind);
  bool written = false;
  {
    RecordLock lock(file, record.place.index, 1);
    RecordImage now = ReadImage(file, record.place);
    if (now != record.second) {
      file.Seek(record.place.index);
      file.Write(FinishedImage(record, now), now);
      written = true;
    }
  }
  if (written) file.Sync();
  file.Close();
}

// Every record of a prepared entry written and on the disk, then the entry cleared. False when a
// record lock could not be had: the entry stays for a later start.
bool FinishEntry(const Visit& visit, Journal& journal, uint32_t slot, const JournalEntry& entry) {
  try {
    for (const JournalRecord& record : entry.records) FinishRecord(visit, record);
  } catch (const LockUnavailable&) {
    return false;
  }
  journal.ClearEntry(slot);
  return true;
}

// An entry of a commit that could not begin becomes a prepared one: its change joined with the
// records as they stand now, written to its slot before any record.
JournalEntry PrepareLeftEntry(const Visit& visit, Journal& journal, uint32_t slot,
                              const JournalEntry& left) {
  JournalEntry prepared{true, {}};
  for (const JournalRecord& record : left.records) {
    RecordFile file = OpenRecords(visit, record.place.kind);
    RecordImage now = ReadImage(file, record.place);
    file.Close();
    RecordImage after = MergeImages(record.place.kind, record.first, record.second, now);
    prepared.records.push_back({record.place, std::move(now), std::move(after)});
  }
  journal.WriteEntry(slot, prepared);
  return prepared;
}

// An entry whose hand-back was not known to be in place: undone while the waiting file is still
// there (it was never renamed, so the board keeps the earlier hand-back), else finished with the
// images that give the caller nothing the board may not have taken. False: nothing left to do.
bool SettleHandBack(const Visit& visit, Journal& journal, uint32_t slot, JournalEntry& entry) {
  if (entry.awaiting_hand_back.empty()) return true;
  const std::filesystem::path waiting = entry.awaiting_hand_back;
  if (visit.files.Exists(waiting)) {
    journal.ClearEntry(slot);
    visit.files.Remove(waiting);
    return false;
  }
  for (JournalRecord& record : entry.records) record.second = record.fallback;
  entry.awaiting_hand_back.clear();
  journal.WriteEntry(slot, entry);
  return true;
}

void FinishLeftEntry(const Visit& visit, Journal& journal, uint32_t slot, JournalEntry entry,
                     const std::set<uint32_t>& held) {
  Gates gates(journal, PlacesOf(entry), held);
  if (!gates.Take()) return;
  if (!entry.prepared) entry = PrepareLeftEntry(visit, journal, slot, entry);
  if (!SettleHandBack(visit, journal, slot, entry)) return;
  FinishEntry(visit, journal, slot, entry);
}

// The waiting file renamed over the board's, then the entry written again without its name. A
// rename that fails leaves the entry naming a waiting file that is still there: a later start
// undoes the commit, and the board keeps what it was handed before.
void PutHandBackInPlace(Visit& visit, Journal& journal, uint32_t slot, JournalEntry& entry,
                        const HandBackWrite& hand_back) {
  const std::filesystem::path waiting = entry.awaiting_hand_back;
  if (int error = visit.files.Rename(waiting, hand_back.file)) {
    RaiseRunTimeError(DosErrorFromErrno(error));
  }
  entry.awaiting_hand_back.clear();
  journal.WriteEntry(slot, entry);
  if (visit.board_credits.hand_back) visit.board_credits.hand_back->handed_back = hand_back.text;
}

bool Touches(const JournalEntry& entry, const std::set<uint32_t>& owners) {
  return std::any_of(entry.records.begin(), entry.records.end(), [&](const JournalRecord& record) {
    return owners.contains(record.place.owner);
  });
}

std::set<uint32_t> OwnersOf(const std::vector<RecordPlace>& places) {
  std::set<uint32_t> owners;
  for (const RecordPlace& place : places) owners.insert(place.owner);
  return owners;
}

// The entries that nodes that are gone left behind, finished: all of them, or (with gates held)
// those that touch the gamblers of those gates. A node that died in a commit released its gates:
// its records may be written by the next commit that takes them, which must therefore finish the
// dead node's entry first.
void FinishEntriesLeftBehind(Visit& visit, const std::set<uint32_t>& held) {
  Journal& journal = JournalOf(visit);
  const uint32_t slots = journal.SlotCount();
  for (uint32_t slot = 0; slot < slots; ++slot) {
    // This process's own slots are not left behind, and taking them again would always succeed.
    // A slot without an entry's mark is not taken to be looked at: the slots of the nodes at work
    // cost no lock attempt.
    if (journal.IsMine(slot) || !journal.MayHoldEntry(slot) || !journal.TakeSlot(slot)) continue;
    std::optional<JournalEntry> entry = journal.ReadEntry(slot);
    if (entry && (held.empty() || Touches(*entry, held))) {
      FinishLeftEntry(visit, journal, slot, std::move(*entry), held);
    }
    journal.ReleaseSlot(slot);
  }
}

// Whether this process left an entry of its own for a later start that touches these gamblers:
// a later commit of theirs is then left in the journal too, so that the two are finished in turn.
bool OwnEntryLeftFor(Journal& journal, const std::set<uint32_t>& owners) {
  for (uint32_t slot : journal.AbandonedSlots()) {
    std::optional<JournalEntry> entry = journal.ReadEntry(slot);
    if (entry && Touches(*entry, owners)) return true;
  }
  return false;
}

}  // namespace

Journal& JournalOf(Visit& visit) {
  // The visit's shared_ptr takes over the journal here, with the deleter of the whole class.
  if (!visit.stored.journal)
    visit.stored.journal =
        Journal::Open(visit.files, visit.CasinoFile(kJournalFileName), visit.NodeNumber);
  return *visit.stored.journal;
}

RecordImage FinishedImage(const JournalRecord& record, const RecordImage& now) {
  if (now == record.second) return now;
  bool only_their_bytes = true;
  for (size_t i = 0; i < now.size(); ++i) {
    if (now[i] != record.first[i] && now[i] != record.second[i]) only_their_bytes = false;
  }
  if (only_their_bytes) return record.second;
  return MergeImages(record.place.kind, record.first, record.second, now);
}

CommitEnd CommitRecords(Visit& visit, const std::vector<RecordPlace>& places,
                        const DecideCommit& decide, const CommitIntent* intent,
                        const DecideHandBack& hand_back) {
  Journal& journal = JournalOf(visit);
  Gates gates(journal, places);
  const std::set<uint32_t> owners = OwnersOf(places);
  const bool taken = gates.Take() && !OwnEntryLeftFor(journal, owners);
  if (taken) FinishEntriesLeftBehind(visit, owners);
  if (!taken) {
    if (intent == nullptr) RaiseLockUnavailable();
    JournalEntry left{false, {}};
    for (size_t i = 0; i < places.size(); ++i) {
      left.records.push_back({places[i], (*intent)[i].first, (*intent)[i].second});
    }
    journal.WriteEntry(journal.OwnSlot(), left);
    journal.AbandonOwnSlot();
    return CommitEnd::kLeftForNextStart;
  }
  RecordImages before;
  for (const RecordPlace& place : places) {
    RecordFile file = OpenRecords(visit, place.kind);
    before.push_back(ReadImage(file, place));
    file.Close();
  }
  const RecordImages after = decide(before);
  const std::optional<HandBackWrite> board = hand_back ? hand_back() : std::nullopt;
  // Records that would go back as the files hold them need no commit at all.
  if (after == before && !board) return CommitEnd::kWritten;
  JournalEntry entry{true, {}};
  for (size_t i = 0; i < places.size(); ++i) {
    entry.records.push_back({places[i], before[i], after[i], {}});
    if (board) {
      entry.records.back().fallback = LeastForTheCaller(places[i].kind, before[i], after[i]);
    }
  }
  if (board) {
    entry.awaiting_hand_back = WaitingHandBackFile(board->file).string();
    WriteWholeBoardFile(visit.files, entry.awaiting_hand_back, board->text);
  }
  const uint32_t slot = journal.OwnSlot();
  journal.WriteEntry(slot, entry);
  try {
    if (board) PutHandBackInPlace(visit, journal, slot, entry, *board);
    if (FinishEntry(visit, journal, slot, entry)) return CommitEnd::kWritten;
  } catch (const RunTimeError&) {
    journal.AbandonOwnSlot();
    throw;
  }
  journal.AbandonOwnSlot();
  return CommitEnd::kLeftForNextStart;
}

void FinishLeftCommits(Visit& visit) { FinishEntriesLeftBehind(visit, {}); }

RecordImage LeastForTheCaller(RecordKind kind, const RecordImage& before,
                              const RecordImage& after) {
  if (kind == RecordKind::kGambler) {
    const GamblerRecord first = Decoded<GamblerRecord>(before, DecodeGamblerRecord);
    GamblerRecord least = Decoded<GamblerRecord>(after, DecodeGamblerRecord);
    for (int colour = 0; colour < kColours; ++colour) {
      least.Account[colour] = std::min(first.Account[colour], least.Account[colour]);
      least.Loan[colour] = std::max(first.Loan[colour], least.Loan[colour]);
    }
    return ImageOfRecord(least);
  }
  const BbsUserRecord first = Decoded<BbsUserRecord>(before, DecodeBbsUserRecord);
  BbsUserRecord least = Decoded<BbsUserRecord>(after, DecodeBbsUserRecord);
  least.TimeLeft = std::min(first.TimeLeft, least.TimeLeft);
  least.FilePoints = std::min(first.FilePoints, least.FilePoints);
  least.DownloadedKbToday = std::max(first.DownloadedKbToday, least.DownloadedKbToday);
  return ImageOfRecord(least);
}

}  // namespace vtr

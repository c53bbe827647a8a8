#include "store/data_files.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "common/clamp.h"
#include "platform/files/record_file.h"
#include "platform/process/errors.h"
#include "store/commit.h"
#include "store/gambler_merge.h"
#include "store/record_io.h"
#include "store/record_search.h"

namespace vtr {

namespace {

BestGamblersRecord FirstBestGamblers() {
  BestGamblersRecord best;
  best.Name = {"Vantorra", "Vantorra", "Vantorra"};
  best.Amount = {0, 0, 0};
  return best;
}

void MakeSureGamblersExist(const Visit& visit) {
  auto path = visit.CasinoFile(kGamblersFileName);
  std::optional<RecordFile> file = RecordFile::TryOpen(visit.files, path, GamblerRecord::kSize);
  if (!file) file = RecordFile::Create(visit.files, path, GamblerRecord::kSize);
  file->Close();
}

void MakeSureBestGamblersExist(const Visit& visit) {
  auto path = visit.CasinoFile(kBestGamblersFileName);
  std::optional<RecordFile> file =
      RecordFile::TryOpen(visit.files, path, BestGamblersRecord::kSize);
  if (!file) {
    file = RecordFile::Create(visit.files, path, BestGamblersRecord::kSize);
    RecordLock lock(*file, 0, 1);
    WriteRecord(*file, 0, FirstBestGamblers());
  }
  file->Close();
}

// Today's list lives for one weekday: the first start on another weekday empties it and records
// the new weekday in SETUP.VTR. A missing list is created without touching the weekday.
void StartTodaysList(Visit& visit, RecordFile& setup_file, int weekday) {
  auto path = visit.CasinoFile(kTodayFileName);
  std::optional<RecordFile> file = RecordFile::TryOpen(visit.files, path, TodayRecord::kSize);
  if (!file) {
    RecordFile::Create(visit.files, path, TodayRecord::kSize).Close();
    return;
  }
  if (visit.setup.ListWeekday != weekday) {
    visit.setup.ListWeekday = uint8_t(weekday);
    WriteRecord(setup_file, 0, visit.setup);
    RecordLock whole_list(*file, 0, 0);
    file->Truncate();
  }
  file->Close();
}

template <typename Record>
using RecordBytes = std::array<uint8_t, Record::kSize>;

RecordFile OpenGamblers(const Visit& visit) {
  return RecordFile::Open(visit.files, visit.CasinoFile(kGamblersFileName), GamblerRecord::kSize);
}

}  // namespace

void OpenCasinoFiles(Visit& visit) {
  RecordFile setup_file =
      RecordFile::Open(visit.files, visit.CasinoFile(kSetupFileName), SetupRecord::kSize);
  // Nodes starting at the same moment take turns: one of them makes the missing files and starts
  // the new weekday's list, the others find it done.
  RecordLock start_up(setup_file, 0, 1);
  visit.setup = ReadRecord<SetupRecord>(setup_file, 0, DecodeSetupRecord);
  DateTime today = visit.door.clock.Now();
  MakeSureGamblersExist(visit);
  MakeSureBestGamblersExist(visit);
  StartTodaysList(visit, setup_file, today.day_of_week);
  setup_file.Close();
}

void UpdateBestGamblers(const Visit& visit) {
  RecordFile file = RecordFile::Open(visit.files, visit.CasinoFile(kBestGamblersFileName),
                                     BestGamblersRecord::kSize);
  RecordLock lock(file, 0, 1);
  RecordBytes<BestGamblersRecord> stored;
  file.Seek(0);
  file.Read(stored);
  BestGamblersRecord best = DecodeBestGamblersRecord(stored);
  bool changed = false;
  for (int colour = 0; colour < kColours; ++colour) {
    int64_t total = 0;
    for (int32_t winnings : visit.gambler.WinningsToday[colour]) total += winnings;
    if (total > best.Amount[colour]) {
      best.Amount[colour] = ClampToU16(total);
      best.Name[colour] = visit.user.Name;
      changed = true;
    }
  }
  // Written only when beaten: an unchanged table is left to the other nodes.
  if (changed) {
    file.Seek(0);
    file.Write(Encode(best), stored);
  }
  file.Close();
}

BestGamblersRecord ReadBestGamblers(const Visit& visit) {
  RecordFile file = RecordFile::Open(visit.files, visit.CasinoFile(kBestGamblersFileName),
                                     BestGamblersRecord::kSize);
  BestGamblersRecord best = ReadRecord<BestGamblersRecord>(file, 0, DecodeBestGamblersRecord);
  file.Close();
  return best;
}

bool AppendGamblerRecord(Visit& visit) {
  RecordFile file = OpenGamblers(visit);
  bool appended = false;
  {
    // The whole file: its true end is found and written under the one lock.
    RecordLock lock(file, 0, 0);
    NameSearch<GamblerRecord> there = FindGamblerNamed(file, visit.gambler.Name);
    if (there.record) {
      visit.gambler = *there.record;
      visit.GamblerIndex = there.index;
    } else {
      visit.GamblerIndex = file.Size();
      file.Seek(visit.GamblerIndex);
      file.Write(Encode(visit.gambler));
      appended = true;
    }
  }
  // The disk is waited for after the lock is gone, so that no other node waits with us.
  file.Sync();
  visit.stored.gambler = visit.gambler;
  file.Close();
  return appended;
}

namespace {

template <typename Record>
RecordImage ImageOf(const Record& record) {
  auto bytes = Encode(record);
  return RecordImage(bytes.begin(), bytes.end());
}

template <typename Record, typename Decode>
Record RecordOf(const RecordImage& image, Decode decode) {
  return decode(std::span<const uint8_t, Record::kSize>(image.data(), Record::kSize));
}

std::vector<RecordPlace> OwnPlaces(const Visit& visit) {
  return {{RecordKind::kGambler, visit.GamblerIndex, visit.UserIndex},
          {RecordKind::kBbsUser, visit.UserIndex, visit.UserIndex}};
}

// The visit's records joined with what the disk holds now: what other nodes changed since this
// node last read or wrote them (a gift received meanwhile) is kept, in the file and in memory. A
// record of another name there now is no copy of ours: it is written over as it stands.
void JoinOwnRecords(Visit& visit, const RecordImages& on_disk) {
  GamblerRecord gambler = RecordOf<GamblerRecord>(on_disk[0], DecodeGamblerRecord);
  if (visit.stored.gambler && gambler.Name == visit.gambler.Name) {
    visit.gambler = MergeGamblerRecord(*visit.stored.gambler, visit.gambler, gambler);
  }
  BbsUserRecord user = RecordOf<BbsUserRecord>(on_disk[1], DecodeBbsUserRecord);
  if (visit.stored.user && user.Name == visit.user.Name) {
    visit.user = MergeBbsUserRecord(*visit.stored.user, visit.user, user);
  }
}

RecordImages OwnImages(const Visit& visit) { return {ImageOf(visit.gambler), ImageOf(visit.user)}; }

void NoteOwnRecordsStored(Visit& visit) {
  visit.stored.gambler = visit.gambler;
  visit.stored.user = visit.user;
}

// The hand-back of the visit's credits as they stand in the visit.
std::optional<HandBackWrite> OwnHandBack(const Visit& visit) {
  return PendingHandBack(visit, visit.board_credits.synchronet);
}

}  // namespace

void CommitLogin(Visit& visit, const std::function<void(Visit&)>& change) {
  const SynchronetCredits at_start = visit.board_credits.synchronet;
  CommitEnd end = CommitRecords(
      visit, OwnPlaces(visit),
      [&](const RecordImages& on_disk) {
        visit.gambler = RecordOf<GamblerRecord>(on_disk[0], DecodeGamblerRecord);
        visit.user = RecordOf<BbsUserRecord>(on_disk[1], DecodeBbsUserRecord);
        visit.board_credits.synchronet = at_start;
        change(visit);
        return OwnImages(visit);
      },
      nullptr, [&] { return OwnHandBack(visit); });
  // A login whose write waits in the journal for the next start goes no further: nothing has
  // been played on records that are not yet what the visit holds.
  if (end == CommitEnd::kLeftForNextStart) RaiseLockUnavailable();
  NoteOwnRecordsStored(visit);
}

CommitEnd CommitOwnRecords(Visit& visit) {
  const CommitIntent intent = {
      {ImageOf(visit.stored.gambler.value_or(visit.gambler)), ImageOf(visit.gambler)},
      {ImageOf(visit.stored.user.value_or(visit.user)), ImageOf(visit.user)}};
  CommitEnd end = CommitRecords(
      visit, OwnPlaces(visit),
      [&](const RecordImages& on_disk) {
        JoinOwnRecords(visit, on_disk);
        return OwnImages(visit);
      },
      &intent, [&] { return OwnHandBack(visit); });
  // A commit left whole for the next start (its gates stayed locked) finishes later to what the
  // visit holds now, but the board reads its file as soon as the process ends: it gets it now.
  if (std::optional<HandBackWrite> board = OwnHandBack(visit)) {
    const std::filesystem::path waiting = WaitingHandBackFile(board->file);
    WriteWholeBoardFile(visit.files, waiting, board->text);
    if (int error = visit.files.Rename(waiting, board->file)) {
      RaiseRunTimeError(DosErrorFromErrno(error));
    }
    visit.board_credits.hand_back->handed_back = board->text;
  }
  NoteOwnRecordsStored(visit);
  return end;
}

CommitEnd CommitGift(Visit& visit, const GiftRecipient& recipient, ChipColour colour,
                     int32_t amount,
                     const std::function<CommittedCredits(const Visit&)>& as_committed) {
  std::vector<RecordPlace> places = OwnPlaces(visit);
  places.push_back({RecordKind::kGambler, recipient.gambler_index, recipient.user_index});
  std::optional<CommittedCredits> written;
  CommitEnd end = CommitRecords(
      visit, places,
      [&](const RecordImages& on_disk) {
        JoinOwnRecords(visit, on_disk);
        written = as_committed(visit);
        GamblerRecord receiving = RecordOf<GamblerRecord>(on_disk[2], DecodeGamblerRecord);
        receiving.Account[colour] = ClampToU16(int64_t{receiving.Account[colour]} + amount);
        return RecordImages{ImageOf(written->gambler), ImageOf(written->user), ImageOf(receiving)};
      },
      nullptr,
      [&] { return written ? PendingHandBack(visit, written->synchronet) : std::nullopt; });
  // The user record in memory keeps the visit's credits; what was written is the base that the
  // visit's later commits join their change onto.
  visit.stored.gambler = written ? written->gambler : visit.gambler;
  visit.stored.user = written ? written->user : visit.user;
  return end;
}

}  // namespace vtr

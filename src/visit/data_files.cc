#include "visit/data_files.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "common/clamp.h"
#include "platform/errors.h"
#include "platform/record_file.h"
#include "visit/gambler_merge.h"
#include "visit/record_io.h"
#include "visit/record_search.h"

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

// The bytes of a record as the file holds them now; nothing when the file ends before it.
template <typename Record>
std::optional<RecordBytes<Record>> StoredBytes(RecordFile& file, uint32_t index) {
  if (index >= file.Size()) return std::nullopt;
  RecordBytes<Record> bytes;
  file.Seek(index);
  file.Read(bytes);
  return bytes;
}

// Writes a record in place and waits until it is on the disk; a write that fails half-way puts
// the stored bytes back. A record that would go back byte for byte as the file holds it is not
// written (nor waited for): there is nothing to change and nothing to lose.
template <typename Record>
void WriteDurably(RecordFile& file, uint32_t index, const Record& record,
                  const std::optional<RecordBytes<Record>>& stored) {
  const RecordBytes<Record> bytes = Encode(record);
  if (stored && *stored == bytes) return;
  file.Seek(index);
  file.Write(bytes, stored ? std::span<const uint8_t>(*stored) : std::span<const uint8_t>());
  file.Sync();
}

RecordFile OpenGamblers(Visit& visit) {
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

void UpdateBestGamblers(Visit& visit) {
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

BestGamblersRecord ReadBestGamblers(Visit& visit) {
  RecordFile file = RecordFile::Open(visit.files, visit.CasinoFile(kBestGamblersFileName),
                                     BestGamblersRecord::kSize);
  BestGamblersRecord best = ReadRecord<BestGamblersRecord>(file, 0, DecodeBestGamblersRecord);
  file.Close();
  return best;
}

void WriteGamblerRecord(Visit& visit) {
  RecordFile file = OpenGamblers(visit);
  {
    RecordLock lock(file, visit.GamblerIndex, 1);
    auto stored = StoredBytes<GamblerRecord>(file, visit.GamblerIndex);
    if (stored && visit.stored_gambler) {
      GamblerRecord theirs = DecodeGamblerRecord(*stored);
      // A record of another name there now is no copy of ours: it is written over as it stands.
      if (theirs.Name == visit.gambler.Name) {
        visit.gambler = MergeGamblerRecord(*visit.stored_gambler, visit.gambler, theirs);
      }
    }
    WriteDurably(file, visit.GamblerIndex, visit.gambler, stored);
  }
  visit.stored_gambler = visit.gambler;
  file.Close();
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
      WriteDurably(file, visit.GamblerIndex, visit.gambler, std::nullopt);
      appended = true;
    }
  }
  visit.stored_gambler = visit.gambler;
  file.Close();
  return appended;
}

void UpdateGamblerRecord(Visit& visit, uint32_t index,
                         const std::function<void(GamblerRecord&)>& change) {
  RecordFile file = OpenGamblers(visit);
  {
    RecordLock lock(file, index, 1);
    auto stored = StoredBytes<GamblerRecord>(file, index);
    if (!stored) RaiseFileError(dos_error::kReadPastEnd, file.path().string());
    GamblerRecord record = DecodeGamblerRecord(*stored);
    change(record);
    WriteDurably(file, index, record, stored);
  }
  file.Close();
}

void WriteBbsUserRecord(Visit& visit) {
  RecordFile file =
      RecordFile::Open(visit.files, visit.BbsFile(visit.setup.BbsUserPath), BbsUserRecord::kSize);
  {
    RecordLock lock(file, visit.UserIndex, 1);
    auto stored = StoredBytes<BbsUserRecord>(file, visit.UserIndex);
    if (stored && visit.stored_user) {
      BbsUserRecord theirs = DecodeBbsUserRecord(*stored);
      if (theirs.Name == visit.user.Name) {
        visit.user = MergeBbsUserRecord(*visit.stored_user, visit.user, theirs);
      }
    }
    WriteDurably(file, visit.UserIndex, visit.user, stored);
  }
  visit.stored_user = visit.user;
  file.Close();
}

}  // namespace vtr

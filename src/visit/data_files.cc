#include "visit/data_files.h"

#include <algorithm>
#include <optional>

#include "common/clamp.h"
#include "platform/record_file.h"
#include "visit/record_io.h"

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
    file->Truncate();
  }
  file->Close();
}

}  // namespace

void OpenCasinoFiles(Visit& visit) {
  RecordFile setup_file =
      RecordFile::Open(visit.files, visit.CasinoFile(kSetupFileName), SetupRecord::kSize);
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
  BestGamblersRecord best = ReadRecord<BestGamblersRecord>(file, 0, DecodeBestGamblersRecord);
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
  // Written only when beaten, so that an unchanged table never overwrites another node's update.
  if (changed) WriteRecord(file, 0, best);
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
  RecordFile file =
      RecordFile::Open(visit.files, visit.CasinoFile(kGamblersFileName), GamblerRecord::kSize);
  WriteRecord(file, visit.GamblerIndex, visit.gambler);
  file.Close();
}

void WriteBbsUserRecord(Visit& visit) {
  RecordFile file =
      RecordFile::Open(visit.files, visit.BbsFile(visit.setup.BbsUserPath), BbsUserRecord::kSize);
  WriteRecord(file, visit.UserIndex, visit.user);
  file.Close();
}

void UpdateGamblerRecord(Visit& visit, uint32_t index,
                         const std::function<void(GamblerRecord&)>& change) {
  RecordFile file =
      RecordFile::Open(visit.files, visit.CasinoFile(kGamblersFileName), GamblerRecord::kSize);
  GamblerRecord gambler = ReadRecord<GamblerRecord>(file, index, DecodeGamblerRecord);
  change(gambler);
  WriteRecord(file, index, gambler);
  file.Close();
}

}  // namespace vtr

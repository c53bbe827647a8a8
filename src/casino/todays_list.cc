#include "casino/todays_list.h"

#include "common/records.h"
#include "platform/files/record_file.h"
#include "store/data_files.h"

namespace vtr {

void AppendTodayRecord(Visit& visit) {
  const DateTime now = visit.door.clock.Now();
  visit.today.OutHour = static_cast<uint16_t>(now.hour);
  visit.today.OutMinute = static_cast<uint16_t>(now.minute);
  RecordFile file =
      RecordFile::Open(visit.files, visit.CasinoFile(kTodayFileName), TodayRecord::kSize);
  {
    // The true end, found and written under one lock: lines of nodes leaving at the same moment
    // all stay.
    RecordLock lock(file, 0, 0);
    file.Seek(file.Size());
    file.Write(Encode(visit.today));
  }
  // Waited for after the lock is gone: no other node's line waits for this disk.
  file.Sync();
  file.Close();
  visit.listed_today = true;
}

}  // namespace vtr

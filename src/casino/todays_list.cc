#include "casino/todays_list.h"

#include "common/records.h"
#include "platform/record_file.h"
#include "visit/data_files.h"

namespace vtr {

void AppendTodayRecord(Visit& visit) {
  const DateTime now = visit.door.clock.Now();
  visit.today.OutHour = static_cast<uint16_t>(now.hour);
  visit.today.OutMinute = static_cast<uint16_t>(now.minute);
  RecordFile file =
      RecordFile::Open(visit.files, visit.CasinoFile(kTodayFileName), TodayRecord::kSize);
  file.Seek(file.Size());
  file.Write(Encode(visit.today));
  file.Close();
}

}  // namespace vtr

/*
 * Turns the change in a user's minutes and downloaded kilobytes since the visit's start into a
 * small text file beside the board's drop file. The drop file settles whether the board takes it
 * and how the file is named. Clearing and handing back share one writer, which raises a run-time
 * error on failure, and both do nothing without a hand_back in the visit.
 */
#include "casino/hand_back.h"

#include <cstdint>
#include <vector>

#include "common/text.h"
#include "platform/errors.h"
#include "platform/file_system.h"

namespace vtr {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr int kMinuteLine = 9;
constexpr int64_t kBytesPerKilobyte = 1024;

// The file is the board's, in the board's folder: a link planted there in its place is refused,
// so that the door's write cannot be sent to any other file.
void WriteWholeFile(FileSystem& files, const std::filesystem::path& path, const std::string& text) {
  FileSystem::Opened opened = files.Open(path, OpenMode::kCreate, Links::kRefuse);
  if (!opened.file) RaiseRunTimeError(DosErrorFromErrno(opened.error));
  std::vector<uint8_t> bytes(text.begin(), text.end());
  bool written = WriteFully(*opened.file, 0, bytes).error == 0 && opened.file->Sync() == 0;
  // Closed even after a failed write or sync; a failing close counts as a failed write too.
  if (opened.file->Close() != 0) written = false;
  if (!written) RaiseRunTimeError(dos_error::kDiskWrite);
}

}  // namespace

bool BoardTakesHandBack(const DropFileUser& caller) {
  return caller.format == DropFileFormat::kDoor32Sys &&
         UpperCase(caller.software).starts_with("SYNCHRONET");
}

std::filesystem::path HandBackFile(const std::filesystem::path& drop_file) {
  const std::string name = drop_file.filename().string();
  // Mixed case counts as upper: door32.sys gives moduser.dat, Door32.sys gives MODUSER.DAT.
  const bool lower_case = UpperCase(name) != name &&
                          name.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
  return drop_file.parent_path() / (lower_case ? "moduser.dat" : "MODUSER.DAT");
}

std::string HandBackText(const BoardHandBack& start, const BbsUserRecord& now) {
  const int64_t minutes = int64_t(now.TimeLeft) - int64_t(start.TimeLeft);
  // Start minus now, the reverse of the minutes: a count falling from 500 to 300 gives 200,
  // written as 204800 bytes.
  const int64_t kilobytes = int64_t(start.DownloadedKbToday) - int64_t(now.DownloadedKbToday);
  std::string text = std::to_string(kilobytes * kBytesPerKilobyte) + kLineEnd;
  for (int line = 2; line < kMinuteLine; ++line) text += kLineEnd;
  return text + std::to_string(minutes) + kLineEnd;
}

void ClearHandBack(Visit& visit) {
  // Where no file is left over, none is created.
  if (!visit.hand_back || !visit.files.Exists(visit.hand_back->file)) return;
  WriteWholeFile(visit.files, visit.hand_back->file, "");
}

void HandBackToBoard(Visit& visit) {
  if (!visit.hand_back) return;
  WriteWholeFile(visit.files, visit.hand_back->file, HandBackText(*visit.hand_back, visit.user));
}

}  // namespace vtr

/*
 * Builds the text that hands credit changes back to the board, decides whether a commit has to
 * write it, and writes such a file through to the disk. PendingHandBack pairs the board's file
 * with the new text; WaitingHandBackFile names the place beside it where that text can wait.
 */
#include "store/hand_back_file.h"

#include <cstdint>
#include <vector>

#include "platform/process/errors.h"

namespace vtr {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr int kMinuteLine = 9;
constexpr int64_t kBytesPerKilobyte = 1024;

}  // namespace

std::string HandBackText(const SynchronetCredits& credits) {
  std::string text = std::to_string(credits.kilobytes.change * kBytesPerKilobyte) + kLineEnd;
  for (int line = 2; line < kMinuteLine; ++line) text += kLineEnd;
  return text + std::to_string(credits.minutes.change) + kLineEnd;
}

std::optional<HandBackWrite> PendingHandBack(const Visit& visit,
                                             const SynchronetCredits& committed) {
  if (!visit.board_credits.hand_back) return std::nullopt;
  std::string text = HandBackText(committed);
  if (text == visit.board_credits.hand_back->handed_back) return std::nullopt;
  return HandBackWrite{visit.board_credits.hand_back->file, std::move(text)};
}

std::filesystem::path WaitingHandBackFile(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  // Only the last character decides: moduser.dat gives moduser.dat.vtr, MODUSER.DAT gives
  // MODUSER.DAT.VTR.
  const bool lower_case = !name.empty() && name.back() >= 'a' && name.back() <= 'z';
  return file.parent_path() / (name + (lower_case ? ".vtr" : ".VTR"));
}

void WriteWholeBoardFile(FileSystem& files, const std::filesystem::path& path,
                         const std::string& text) {
  FileSystem::Opened opened = files.Open(path, OpenMode::kCreate, Links::kRefuse);
  if (!opened.file) RaiseRunTimeError(DosErrorFromErrno(opened.error));
  std::vector<uint8_t> bytes(text.begin(), text.end());
  // The file is closed even after a failed write, and a failed close counts as a failed write too.
  bool written = WriteFully(*opened.file, 0, bytes).error == 0 && opened.file->Sync() == 0;
  if (opened.file->Close() != 0) written = false;
  if (!written) RaiseRunTimeError(dos_error::kDiskWrite);
}

}  // namespace vtr

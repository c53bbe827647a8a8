#include "board/connection.h"

#include <array>
#include <vector>

#include "board/drop_file.h"
#include "common/records.h"
#include "platform/terminal/socket_handle.h"
#include "store/data_files.h"

namespace vtr {

namespace {

// SETUP.VTR's drop file paths, or none when the file cannot be read whole.
std::array<std::string, 4> DropFilePaths(FileSystem& files, const std::filesystem::path& dir) {
  FileSystem::Opened opened = files.Open(dir / kSetupFileName, OpenMode::kRead);
  if (!opened.file) return {};
  std::vector<uint8_t> bytes(SetupRecord::kSize);
  IoResult read = ReadFully(*opened.file, 0, bytes);
  opened.file->Close();
  if (read.error != 0 || read.bytes != SetupRecord::kSize) return {};
  return DecodeSetupRecord(
             std::span<const uint8_t, SetupRecord::kSize>(bytes.data(), SetupRecord::kSize))
      .DropFilePath;
}

constexpr const char* kOnStandardIo = ": the caller is served on standard input and output";

// The socket a DOOR32.SYS hands over, when it is one the door can use; a handle that is no number,
// or that names no socket of this process, is a connection problem, except where the package's
// handle is its own and the caller is on standard input and output.
void TakeHandedOverSocket(const DropFileUser& user, const std::filesystem::path& drop_file,
                          CallerConnection& connection) {
  SocketHandover handover = HandedOverSocket(user);
  switch (handover.kind) {
    case SocketHandover::Kind::kStandardIo:
      return;
    case SocketHandover::Kind::kNoNumber:
      connection.handover = Problem("the socket handle \"" + user.handle_line + "\" of " +
                                    drop_file.string() + " is not a number" + kOnStandardIo);
      return;
    case SocketHandover::Kind::kSocket:
      break;
  }
  if (Status usable = CheckSocketHandle(uint64_t(handover.handle)); !usable.ok()) {
    if (handover.may_be_the_boards_own) return;
    connection.handover = Problem("the socket handle " + std::to_string(handover.handle) + " of " +
                                  drop_file.string() + " " + usable.problem() + kOnStandardIo);
    return;
  }
  connection.input_fd = connection.output_fd = static_cast<int>(handover.handle);
  connection.telnet = true;
}

}  // namespace

CallerConnection ChooseConnection(const CommandLine& line, FileSystem& files,
                                  const std::filesystem::path& dir) {
  CallerConnection connection;
  connection.telnet = line.options.telnet;
  connection.ask_for_character_mode = line.options.telnet;
  NameCheck check = ChooseNameCheck(line.arguments, DropFilePaths(files, dir), dir);
  if (check.kind != NameCheck::Kind::kDropFile) return connection;
  Result<DropFileUser> reading = ReadDropFile(files, check.drop_file);
  if (!reading.ok()) return connection;
  TakeHandedOverSocket(reading.value(), check.drop_file, connection);
  return connection;
}

}  // namespace vtr

/*
 * Picks the descriptors that carry the caller's keys and screen. The result starts as standard
 * input and output, and each test that fails returns it that way; only a usable socket from the
 * drop file replaces both. The drop file is chosen by the same ChooseNameCheck that later decides
 * on the caller's name.
 */
#include "casino/connection.h"

#include <array>
#include <vector>

#include "casino/drop_file.h"
#include "common/records.h"
#include "platform/socket_handle.h"
#include "visit/data_files.h"

namespace vtr {

namespace {

constexpr uint32_t kTelnetConnection = 2;

// SETUP.VTR's drop file paths, or none when the file cannot be read whole.
std::array<std::string, 4> DropFilePaths(FileSystem& files, const std::filesystem::path& dir) {
  FileSystem::Opened opened = files.Open(dir / kSetupFileName, OpenMode::kRead);
  if (!opened.file) return {};
  std::vector<uint8_t> bytes(SetupRecord::kSize);
  IoResult read = ReadFully(*opened.file, 0, bytes);
  // Closed before the result is judged, so a failed or short read leaves no file open.
  opened.file->Close();
  if (read.error != 0 || read.bytes != SetupRecord::kSize) return {};
  return DecodeSetupRecord(
             std::span<const uint8_t, SetupRecord::kSize>(bytes.data(), SetupRecord::kSize))
      .DropFilePath;
}

}  // namespace

CallerConnection ChooseConnection(const CommandLine& line, FileSystem& files,
                                  const std::filesystem::path& dir) {
  CallerConnection connection;
  connection.telnet = line.options.telnet;
  connection.ask_for_character_mode = line.options.telnet;
  NameCheck check = ChooseNameCheck(line.arguments, DropFilePaths(files, dir), dir);
  if (check.kind != NameCheck::Kind::kDropFile) return connection;
  DropFileReading reading = ReadDropFile(files, check.drop_file);
  if (!reading.user || reading.user->format != DropFileFormat::kDoor32Sys ||
      reading.user->connection_type != kTelnetConnection) {
    return connection;
  }
  const uint32_t handle = reading.user->connection_handle;
  // A BBS that serves the caller on standard input and output may name one of them as the handle.
  if (handle == 0 || handle == 1) return connection;
  // A refused handle keeps descriptors 0 and 1 and the telnet setting of the flag; the text
  // explains the fallback.
  if (std::optional<std::string> problem = SocketHandleProblem(handle)) {
    connection.problem = "the socket handle " + std::to_string(handle) + " of " +
                         check.drop_file.string() + " " + *problem +
                         ": the caller is served on standard input and output";
    return connection;
  }
  connection.input_fd = connection.output_fd = static_cast<int>(handle);
  // A socket implies telnet even without the flag, but `ask_for_character_mode` still follows the
  // flag alone.
  connection.telnet = true;
  return connection;
}

}  // namespace vtr

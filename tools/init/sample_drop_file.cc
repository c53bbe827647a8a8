/*
 * Writes a sample DOOR32.SYS for trying a door folder by hand. WriteSampleDropFile first takes
 * --owner out of the arguments, then lets Parse check the rest into SampleOptions. The owner is
 * looked up and the right to give files to it checked before the disk is touched.
 * SampleDropFileText then builds the text in memory, WriteText stores it, and the change of owner
 * comes last. Bad arguments return 2 with the usage text; later refusals and failures return 1.
 */
#include "init/sample_drop_file.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "init/ownership.h"
#include "platform/files/file_system.h"
#include "platform/files/posix_file_system.h"

namespace vtr {

namespace {

constexpr const char* kUsage =
    "Usage: vantorra-init --sample-drop-file PATH [--name NAME] [--node N] [--minutes M]\n"
    "                     [--level L] [--owner USER[:GROUP]] [--force]\n"
    "  Writes a DOOR32.SYS for trying a door folder by hand: a local connection (type 0: the\n"
    "  door's standard input and output), the caller NAME (SYSOP unless given; at most 35\n"
    "  characters) as real name and handle, node N (1), M minutes left (60) and security level\n"
    "  L (100). Then: cd DOORDIR && vantorra N PATH\n";
// These limits are also spelled out in kUsage and in the messages of Parse, which must change with
// them.
constexpr size_t kLongestName = 35;
constexpr unsigned kMostMinutes = 32767;
constexpr unsigned kHighestLevel = 255;
constexpr unsigned kHighestNode = 65535;

struct SampleOptions {
  std::filesystem::path path;
  SampleCaller caller;
  bool force = false;
};

// Digits only, so signs and blanks are refused. The empty check must come first, since all_of
// accepts an empty text and stoul would then throw. Five digits at most keep stoul within range:
// "70000" is converted and then refused as a node above 65535, while "000001" is refused for its
// length.
std::optional<unsigned> Number(const std::string& text, unsigned lowest, unsigned highest) {
  if (text.empty() || text.size() > 5 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  const unsigned value = unsigned(std::stoul(text));
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

// The length is counted in bytes, not in displayed characters. The empty check must stay ahead of
// front and back, which need at least one character.
bool UsableName(const std::string& name) {
  return !name.empty() && name.size() <= kLongestName && name.front() != ' ' &&
         name.back() != ' ' && std::none_of(name.begin(), name.end(), [](char c) {
           // The cast makes bytes from 128 up compare as large values; as a signed char they would
           // be negative and count as control characters.
           return uint8_t(c) < 32 || uint8_t(c) == 127;
         });
}

// The first argument must be the path; the flags follow in any order, and a repeated one replaces
// the earlier value. A flag not given leaves the default in SampleCaller.
Result<SampleOptions> Parse(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments[0].empty() || arguments[0][0] == '-') {
    return Problem("--sample-drop-file needs the path of the file to write");
  }
  SampleOptions options;
  options.path = arguments[0];
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& flag = arguments[i];
    if (flag == "--force") {
      options.force = true;
      continue;
    }
    // Every flag but --force takes a value, so a last argument standing alone is refused here
    // before its name is looked at.
    if (i + 1 >= arguments.size()) {
      return Problem("unknown or incomplete argument '" + flag + "'");
    }
    const std::string& value = arguments[++i];
    std::optional<unsigned> number;
    if (flag == "--name") {
      if (!UsableName(value)) {
        return Problem(
            "the name must be 1 to 35 characters, without control characters or blanks "
            "at either end");
      }
      options.caller.name = value;
      continue;
    }
    if (flag == "--node") {
      number = Number(value, 1, kHighestNode);
      if (number) options.caller.node = *number;
    } else if (flag == "--minutes") {
      number = Number(value, 1, kMostMinutes);
      if (number) options.caller.minutes = *number;
    } else if (flag == "--level") {
      number = Number(value, 0, kHighestLevel);
      if (number) options.caller.level = *number;
    } else {
      return Problem("unknown argument '" + flag + "'");
    }
    // Still empty only when Number refused the value; --name and --force have already gone on to
    // the next argument.
    if (!number) {
      return Problem(flag + " '" + value +
                     "' is out of range (node 1-65535, minutes 1-32767, level 0-255)");
    }
  }
  return options;
}

// Written whole into a new file (or one that --force replaces), never through a link.
bool WriteText(const std::filesystem::path& path, const std::string& text, bool force) {
  // Removes the name itself, so a link goes and its target stays. The old file is gone before the
  // new one is written, so a failed write leaves nothing at the path.
  if (force) ::unlink(path.c_str());
  PosixFileSystem files;
  FileSystem::Opened opened = files.Open(OwnFile(path), OpenMode::kCreate);
  if (!opened.file) return false;
  std::vector<uint8_t> bytes(text.begin(), text.end());
  bool written = WriteFully(*opened.file, 0, bytes).error == 0 && opened.file->Sync() == 0;
  // Close stands first so that it runs even after a failed write or sync; its own failure also
  // counts as a failed write.
  written = opened.file->Close() == 0 && written;
  if (!written) ::unlink(path.c_str());
  return written;
}

}  // namespace

std::string SampleDropFileText(const SampleCaller& caller) {
  // The eleven lines of DOOR32.SYS as ENiGMA½ writes them (NuSkooler/enigma-bbs
  // core/dropfile.js, getDoor32Buffer): connection type, connection handle, line speed, BBS
  // name, user record number, real name, handle, security level, minutes left, emulation
  // (1: ANSI), node; each line ends in CR LF. Type 0 is a local connection, on the door's
  // standard input and output, as the door reads it.
  const std::vector<std::string> lines = {"0",
                                          "0",
                                          "38400",
                                          "Vantorra sample drop file",
                                          "1",
                                          caller.name,
                                          caller.name,
                                          std::to_string(caller.level),
                                          std::to_string(caller.minutes),
                                          "1",
                                          std::to_string(caller.node)};
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

int WriteSampleDropFile(std::vector<std::string> arguments, std::ostream& out, std::ostream& err) {
  // Must run before Parse, which would refuse --owner as an unknown argument.
  const Result<std::optional<std::string>> owner_text = TakeOwnerArgument(arguments);
  // A problem with --owner is carried on as the parse problem, so one test below covers both and
  // Parse is not run.
  const Result<SampleOptions> parsed =
      owner_text.ok() ? Parse(arguments) : Problem(owner_text.problem());
  const Result<std::optional<FolderOwner>> named = OwnerNamed(owner_text, parsed.ok());
  if (!parsed.ok() || !named.ok()) {
    err << "vantorra-init: " << (parsed.ok() ? named.problem() : parsed.problem()) << "\n"
        << kUsage;
    return 2;
  }
  const SampleOptions& options = parsed.value();
  const std::optional<FolderOwner>& owner = named.value();
  if (owner) {
    if (const Status may = MayGiveTo(*owner); !may.ok()) {
      err << "vantorra-init: " << may.problem() << "\n";
      return 1;
    }
  }
  const std::filesystem::path& path = options.path;
  // symlink_status looks at the name itself, so a link to nothing also counts as an existing file.
  if (!options.force && std::filesystem::exists(std::filesystem::symlink_status(path))) {
    err << "vantorra-init: " << path.string()
        << " already exists; not overwritten (use --force to replace it)\n";
    return 1;
  }
  if (!WriteText(path, SampleDropFileText(options.caller), options.force)) {
    err << "vantorra-init: cannot write " << path.string() << "\n";
    return 1;
  }
  // lchown does not follow a link that may have taken the file's place. If it fails, the file
  // already written stays. Only the owner changes here, not the mode.
  if (owner && ::lchown(path.c_str(), owner->uid, owner->gid) != 0) {
    err << "vantorra-init: cannot give " << path.string() << " to " << owner->name << "\n";
    return 1;
  }
  const SampleCaller& caller = options.caller;
  out << "Wrote " << path.string() << ": a DOOR32.SYS for " << caller.name << " on node "
      << caller.node << " (a local connection, " << caller.minutes
      << " minutes left, security level " << caller.level << ")\n"
      << "Try it in the door folder: vantorra " << caller.node << " "
      << std::filesystem::absolute(path).string() << "\n";
  return 0;
}

}  // namespace vtr

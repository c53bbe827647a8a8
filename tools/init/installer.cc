#include "init/installer.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "common/bbs_records.h"
#include "common/own_users.h"
#include "common/records.h"
#include "common/version.h"
#include "init/board_recipes.h"
#include "init/demo_bbs.h"
#include "init/init_usage.h"
#include "init/own_users_setup.h"
#include "init/ownership.h"
#include "init/sample_drop_file.h"
#include "init/shipped_setup.h"
#include "platform/files/file_system.h"
#include "platform/files/posix_file_system.h"

namespace vtr {

namespace {

struct InitOptions {
  bool force = false;
  bool demo = false;
  bool own_users = false;
  std::optional<BoardPackage> board;  // --board; kUnknown for a board with a BBS user file
  std::filesystem::path dir;
};

std::optional<InitOptions> ParseArguments(const std::vector<std::string>& arguments) {
  InitOptions options;
  bool have_dir = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--board") {
      if (options.board || i + 1 == arguments.size()) return std::nullopt;
      options.board = BoardOfWord(arguments[++i]);
      if (!options.board) return std::nullopt;
    } else if (argument == "--force") {
      options.force = true;
    } else if (argument == "--demo") {
      options.demo = true;
    } else if (argument == "--own-users") {
      options.own_users = true;
    } else if (argument.empty() || argument[0] == '-' || have_dir) {
      return std::nullopt;
    } else {
      options.dir = argument;
      have_dir = true;
    }
  }
  if (options.board) {
    // A board word says which kind of board the folder is for; --own-users may not say another.
    if (options.own_users) return std::nullopt;
    options.own_users = *options.board != BoardPackage::kUnknown;
  }
  if (!have_dir || (options.demo && options.own_users)) return std::nullopt;
  return options;
}

// A file's contents, made whole before anything is written.
using Bytes = std::vector<uint8_t>;

void WriteBytes(Bytes& out, std::span<const uint8_t> bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// A name counts as taken even when it is a symbolic link to nothing.
bool Taken(const std::filesystem::path& path) {
  // symlink_status looks at the link itself; following it would report a dangling link as absent,
  // and WriteFile would then replace it without --force.
  return std::filesystem::exists(std::filesystem::symlink_status(path));
}

// Writes `bytes` to the temporary file beside a target, synced; a link in its place is refused.
void WriteTemporary(const std::filesystem::path& temporary, std::span<const uint8_t> bytes) {
  PosixFileSystem files;
  FileSystem::Opened opened = files.Open(OwnFile(temporary), OpenMode::kCreate);
  bool written = opened.file != nullptr;
  if (written) {
    // The sync comes before the caller's rename, so the final name is not given to data that may
    // still be unwritten after a crash.
    written = WriteFully(*opened.file, 0, bytes).error == 0 && opened.file->Sync() == 0;
    // Close stands first in the condition so that it runs even after a failed write, and its own
    // error counts as a failure too.
    written = opened.file->Close() == 0 && written;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    throw std::runtime_error("cannot write " + temporary.string());
  }
}

// Replaces the file at `path` whole: a failed write leaves what was there before, and a symbolic
// link in its place is replaced, not written through.
template <typename WriteContents>
void WriteFile(const std::filesystem::path& path, WriteContents write_contents) {
  Bytes bytes;
  write_contents(bytes);
  // The suffix is appended to the full name, as in SETUP.VTR.vtr-init, which keeps the temporary
  // file in the target's directory; rename cannot cross file systems.
  std::filesystem::path temporary = path;
  temporary += ".vtr-init";
  ::unlink(temporary.c_str());  // left by an earlier run that was cut short
  WriteTemporary(temporary, bytes);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    throw std::runtime_error("cannot write " + path.string());
  }
}

BoardPackage Package(const InitOptions& options) {
  return options.board.value_or(BoardPackage::kUnknown);
}

// Paths are joined just as in Install, so RunInit can compare them with its own path to
// VTRUSERS.DAT.
std::vector<std::filesystem::path> FilesToWrite(const InitOptions& options) {
  std::vector<std::filesystem::path> files = {options.dir / "SETUP.VTR"};
  if (options.demo) {
    files.push_back(options.dir / kShippedUserPath);
    files.push_back(options.dir / kShippedConfigPath);
  }
  if (options.own_users) {
    files.push_back(options.dir / kOwnUserFileName);
    files.push_back(options.dir / kOwnConfigFileName);
  }
  return files;
}

void Install(const InitOptions& options, int weekday) {
  std::filesystem::create_directories(options.dir);
  // The demo files carry the shipped names, which SETUP.VTR already points at.
  SetupRecord setup = ShippedSetup(uint8_t(weekday));
  if (options.own_users) {
    setup.BbsUserPath = kOwnUserFileName;
    setup.BbsConfigPath = kOwnConfigFileName;
    // The callers the door has added are never emptied away, not even with --force.
    if (!Taken(options.dir / kOwnUserFileName)) {
      WriteFile(options.dir / kOwnUserFileName, [](Bytes&) {});
    }
    WriteFile(options.dir / kOwnConfigFileName, [&](Bytes& out) {
      WriteBytes(out, Encode(OwnUsersConfiguration(Package(options))));
    });
  }
  WriteFile(options.dir / "SETUP.VTR", [&](Bytes& out) { WriteBytes(out, Encode(setup)); });
  if (!options.demo) return;
  WriteFile(options.dir / kShippedUserPath, [](Bytes& out) {
    for (const BbsUserRecord& user : DemoUsers()) WriteBytes(out, Encode(user));
  });
  WriteFile(options.dir / kShippedConfigPath,
            [](Bytes& out) { WriteBytes(out, Encode(DemoConfig())); });
}

// A folder prepared before, given to its owner without writing anything: --owner alone, on a
// folder that holds SETUP.VTR.
bool OnlyHandingOver(const InitOptions& options) {
  return !options.force && !options.demo && !options.own_users && !options.board &&
         Taken(options.dir / "SETUP.VTR");
}

int HandOverOnly(const InitOptions& options, const FolderOwner& owner, std::ostream& out,
                 std::ostream& err) {
  try {
    HandOver(options.dir, owner);
  } catch (const std::exception& error) {
    err << "vantorra-init: " << error.what() << "\n";
    return 1;
  }
  out << HandOverText(options.dir, owner);
  return 0;
}

// The folder of the program that runs, where the other programs are installed beside it.
std::filesystem::path RunningProgramFolder() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

int RunInit(const std::vector<std::string>& arguments, int weekday, std::ostream& out,
            std::ostream& err, const std::filesystem::path& program_folder) {
  if (arguments.size() == 1 && arguments[0] == "--help") {
    out << InitUsage();
    return kInitDone;
  }
  if (arguments.size() == 1 && arguments[0] == "--version") {
    out << "vantorra-init (" << kProductName << ") " << kVersion << "\n";
    return kInitDone;
  }
  if (!arguments.empty() && arguments[0] == "--sample-drop-file") {
    return WriteSampleDropFile({arguments.begin() + 1, arguments.end()}, out, err);
  }
  std::vector<std::string> rest = arguments;
  const Result<std::optional<std::string>> owner_text = TakeOwnerArgument(rest);
  std::optional<InitOptions> options = ParseArguments(rest);
  const Result<std::optional<FolderOwner>> named = OwnerNamed(owner_text, options.has_value());
  if (!options || !named.ok()) {
    if (!named.ok()) err << "vantorra-init: " << named.problem() << "\n";
    err << InitUsage();
    return kInitBadArguments;
  }
  const std::optional<FolderOwner>& owner = named.value();
  if (owner) {
    if (const Status may = MayGiveTo(*owner); !may.ok()) {
      err << "vantorra-init: " << may.problem() << "\n";
      return 1;
    }
  }
  if (owner && OnlyHandingOver(*options)) return HandOverOnly(*options, *owner, out, err);
  const std::filesystem::path door_folder =
      std::filesystem::absolute(options->dir).lexically_normal();
  const std::filesystem::path programs =
      program_folder.empty() ? RunningProgramFolder() : program_folder;
  if (Package(*options) != BoardPackage::kUnknown) {
    for (const std::filesystem::path& path : {door_folder, programs}) {
      if (!PlainCommandLinePath(path)) {
        err << "vantorra-init: " << path.string()
            << " cannot stand unquoted on a BBS command line; use a path of letters, digits and"
               " / . _ - + only\n";
        return kInitBadArguments;
      }
    }
  }
  if (!options->force) {
    for (const auto& file : FilesToWrite(*options)) {
      if (Taken(file)) {
        err << "vantorra-init: " << file.string()
            << " already exists; not overwritten (use --force to replace it)\n";
        return kInitRefused;
      }
    }
  }
  const std::filesystem::path own_users = options->dir / kOwnUserFileName;
  const bool users_kept = options->own_users && Taken(own_users);
  try {
    Install(*options, weekday);
  } catch (const std::exception& error) {
    err << "vantorra-init: " << error.what() << "\n";
    return kInitRefused;
  }
  for (const auto& file : FilesToWrite(*options)) {
    out << (users_kept && file == own_users ? "Kept " : "Wrote ") << file.string() << "\n";
  }
  if (owner) {
    if (int handed_over = HandOverOnly(*options, *owner, out, err); handed_over != 0) {
      return handed_over;
    }
  }
  if (Package(*options) != BoardPackage::kUnknown) {
    out << "\n" << BoardRecipe(Package(*options), door_folder, programs);
  }
  return kInitDone;
}

}  // namespace vtr

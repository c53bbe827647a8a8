/*
 * Carries out the export and import of the settings as text. Export loads SETUP.VTR, renders it,
 * adds the own-users lines when StartOwnUsersEdit gives an edit, and writes the result to the
 * named file. Import loads the record and the text, builds the new values in memory, compares old
 * and new in their rendered form, and stores only what differs. The loading helpers report a
 * failure themselves and return nothing, with the exit code set for the caller to pass on.
 */
#include "setup/setup_transfer.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "platform/process/errors.h"
#include "setup/own_users_edit.h"
#include "setup/own_users_text.h"
#include "setup/setup_file.h"
#include "setup/setup_program.h"
#include "setup/setup_text.h"

namespace vtr {

namespace {

constexpr char kProgram[] = "vantorra-setup";
// A configuration text is a few kilobytes; anything far longer is not one.
constexpr uint64_t kMostTextBytes = 64 * 1024;

// One line of the program's own on `out`.
void Tell(std::ostream& out, std::string_view message) {
  // Messages are made printable here, so callers can put paths and input words in them as they
  // are. The final newline is added outside, since one within the message comes out as "^J".
  out << kProgram << ": " << PrintableText(message) << "\n";
}

std::string Reason(int error) {
  return error == kNotARegularFile ? "not a regular file" : std::strerror(error);
}

int ReportFileError(std::ostream& err, const std::string& what, const std::filesystem::path& path,
                    int error) {
  // The person at the terminal gets the reason in words, while the caller gets the DOS error
  // number to use as exit code.
  Tell(err, what + " " + path.string() + ": " + Reason(error));
  return DosErrorFromErrno(error);
}

// `exit_code` is set only on failure; on success it keeps the caller's value.
std::optional<SetupRecord> LoadOrReport(FileSystem& files, const std::filesystem::path& path,
                                        std::ostream& err, int& exit_code) {
  try {
    return LoadSetupFile(files, path);
  } catch (const SetupFileError& error) {
    Tell(err, error.what());
    exit_code = error.exit_code();
    return std::nullopt;
  }
}

// The whole text file, or nothing (reported) when it cannot be read or is far too long.
std::optional<std::string> ReadText(FileSystem& files, const std::filesystem::path& path,
                                    std::ostream& err, int& exit_code) {
  FileSystem::Opened opened = files.Open(path, OpenMode::kRead);
  if (!opened.file) {
    exit_code = ReportFileError(err, "cannot open", path, opened.error);
    return std::nullopt;
  }
  uint64_t size = 0;
  // `error` keeps the first failure of size, read and close, and each later step runs or counts
  // only while it is 0.
  int error = opened.file->Size(size);
  std::string text;
  // Tested before the buffer is made, so a huge file is never read into memory. Exactly 65536
  // bytes still pass; 65537 do not.
  if (error == 0 && size > kMostTextBytes) {
    Tell(err, path.string() + " is " + std::to_string(size) +
                  " bytes long, too long for a configuration text");
    opened.file->Close();
    exit_code = kSetupCannotRun;
    return std::nullopt;
  }
  if (error == 0) {
    text.resize(size);
    const IoResult read =
        ReadFully(*opened.file, 0, std::span(reinterpret_cast<uint8_t*>(text.data()), text.size()));
    error = read.error;
    // If the file gave fewer bytes than its size promised, this cuts off the zero bytes that the
    // first resize put in.
    text.resize(read.bytes);
  }
  const int close_error = opened.file->Close();
  if (error == 0) error = close_error;
  if (error != 0) {
    exit_code = ReportFileError(err, "cannot read", path, error);
    return std::nullopt;
  }
  return text;
}

// The names of the fields whose lines read differently in the two texts.
std::vector<std::string> ChangedFields(const std::string& before, const std::string& after) {
  // Compares line by line, so both texts must come from the same writer, with the same fields in
  // the same order. "bank.max_loan = 10 20 30" against "bank.max_loan = 10 20 40" gives
  // "bank.max_loan"; headings are alike in both and drop out.
  std::vector<std::string> changed;
  size_t a = 0;
  size_t b = 0;
  while (a < before.size() && b < after.size()) {
    const size_t a_end = before.find('\n', a);
    const size_t b_end = after.find('\n', b);
    const std::string line_before = before.substr(a, a_end - a);
    if (line_before != after.substr(b, b_end - b)) {
      changed.push_back(line_before.substr(0, line_before.find(" =")));
    }
    a = a_end + 1;
    b = b_end + 1;
  }
  return changed;
}

// A configuration text in two: the lines of SETUP.VTR's fields and those of the door's own users,
// each part with the other's lines left blank so that every line keeps its number.
struct SplitText {
  std::string setup;
  std::string own_users;
  int first_own_users_line = 0;  // 0: none
};

SplitText Split(std::string_view text) {
  SplitText split;
  ForEachLine(text, [&split](int line, std::string_view content) {
    const bool own = IsOwnUsersLine(Trim(content));
    // Trimming serves the test only; the line goes into its part as it stands.
    if (own && split.first_own_users_line == 0) split.first_own_users_line = line;
    (own ? split.own_users : split.setup) += content;
    split.setup += "\n";
    split.own_users += "\n";
  });
  return split;
}

// The text's values for SETUP.VTR and, on a board of the door's own users, for its configuration.
struct Imported {
  SetupRecord setup;
  // Filled together with `own_users` or not at all; ImportSetupText tests only the latter before
  // it reads both.
  std::optional<OwnUsersEdit> own_users_before;
  std::optional<OwnUsersEdit> own_users;
};

// Raises SetupTextError for a text that cannot be taken.
Imported TakeText(FileSystem& files, const std::filesystem::path& folder, const SetupRecord& setup,
                  std::string_view text) {
  const SplitText split = Split(text);
  Imported imported;
  // Has to come first: the paths that decide whether there are own users may themselves be changed
  // by this text.
  imported.setup = SetupWithText(setup, split.setup);
  // The board as the imported paths make it.
  imported.own_users =
      StartOwnUsersEdit(files, folder, imported.setup.BbsUserPath, imported.setup.BbsConfigPath);
  if (!imported.own_users) {
    if (split.first_own_users_line != 0) {
      throw SetupTextError(split.first_own_users_line,
                           "the own_users lines are for a board whose users the door keeps, and "
                           "SETUP.VTR's paths name a BBS user file");
    }
    return imported;
  }
  // The copy must be taken before ApplyOwnUsersText changes the edit in place, or the later
  // comparison would find no difference.
  imported.own_users_before = imported.own_users;
  ApplyOwnUsersText(*imported.own_users, split.own_users);
  return imported;
}

}  // namespace

std::string PrintableText(std::string_view message) {
  std::string text;
  for (char c : message) {
    // Unsigned, so that bytes from 128 up, as in UTF-8 names, pass unchanged instead of counting
    // as below 32.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) {
      text += '^';
      // Flipping bit 64 gives the caret letter: tab, 9, becomes 73, "I", and DEL, 127, becomes 63,
      // "?".
      text += static_cast<char>(byte ^ 0x40);
    } else {
      text += c;
    }
  }
  return text;
}

int ExportSetupText(FileSystem& files, const std::filesystem::path& folder,
                    const std::filesystem::path& text_file, std::ostream& err) {
  int exit_code = 0;
  const std::optional<SetupRecord> setup =
      LoadOrReport(files, folder / kSetupFileName, err, exit_code);
  if (!setup) return exit_code;
  // An absolute `text_file` replaces `folder` in this join; a relative one is taken from within
  // it.
  const std::filesystem::path path = folder / text_file;
  FileSystem::Opened opened = files.Open(path, OpenMode::kCreate);
  if (!opened.file) return ReportFileError(err, "cannot create", path, opened.error);
  std::string text = SetupToText(*setup);
  if (std::optional<OwnUsersEdit> own =
          StartOwnUsersEdit(files, folder, setup->BbsUserPath, setup->BbsConfigPath)) {
    text += OwnUsersToText(*own);
  }
  const IoResult written = WriteFully(
      *opened.file, 0, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  const int close_error = opened.file->Close();
  // A failed close counts as a failed write, since an error in storing the data may show only
  // then; the write's own error goes first.
  const int error = written.error != 0 ? written.error : close_error;
  if (error != 0) return ReportFileError(err, "cannot write", path, error);
  return 0;
}

int ImportSetupText(FileSystem& files, const std::filesystem::path& folder,
                    const std::filesystem::path& text_file, std::ostream& out, std::ostream& err) {
  int exit_code = 0;
  const std::filesystem::path setup_path = folder / kSetupFileName;
  const std::optional<SetupRecord> setup = LoadOrReport(files, setup_path, err, exit_code);
  if (!setup) return exit_code;
  const std::filesystem::path path = folder / text_file;
  const std::optional<std::string> text = ReadText(files, path, err, exit_code);
  if (!text) return exit_code;
  Imported imported;
  try {
    imported = TakeText(files, folder, *setup, *text);
  } catch (const SetupTextError& error) {
    Tell(err,
         path.string() + ", " + error.what() + "; " + setup_path.string() + " was not changed");
    return kSetupCannotRun;
  }
  // Comparing rendered texts looks at values, not spelling: "007" for a stored 7 is no change, nor
  // are comments or moved lines in the imported file.
  const std::vector<std::string> setup_changed =
      ChangedFields(SetupToText(*setup), SetupToText(imported.setup));
  std::vector<std::string> own_changed;
  if (imported.own_users) {
    own_changed = ChangedFields(OwnUsersToText(*imported.own_users_before),
                                OwnUsersToText(*imported.own_users));
  }
  if (setup_changed.empty() && own_changed.empty()) {
    Tell(out, "every field of " + path.string() + " is as " + setup_path.string() +
                  " holds it; nothing was written");
    return 0;
  }
  try {
    // If this store raises, SETUP.VTR has not been touched yet, as its own store comes after.
    if (!own_changed.empty()) StoreOwnUsersEdit(files, *imported.own_users);
    if (!setup_changed.empty()) StoreSetupFile(files, setup_path, imported.setup);
  } catch (const SetupFileError& error) {
    Tell(err, error.what());
    return error.exit_code();
  }
  // Called once both stores have succeeded, so the names told are of fields already written; a
  // file without changes gets no line.
  auto tell_changed = [&out](const std::filesystem::path& file,
                             const std::vector<std::string>& names) {
    if (names.empty()) return;
    std::string list;
    for (const std::string& name : names) list += " " + name;
    Tell(out, file.string() + ": changed" + list);
  };
  if (imported.own_users) tell_changed(imported.own_users->path, own_changed);
  tell_changed(setup_path, setup_changed);
  return 0;
}

}  // namespace vtr

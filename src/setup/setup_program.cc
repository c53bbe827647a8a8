#include "setup/setup_program.h"

#include <optional>

#include "common/version.h"
#include "setup/main_menu.h"
#include "setup/own_users_edit.h"
#include "setup/setup_file.h"
#include "setup/setup_transfer.h"
#include "setup/setup_usage.h"
#include "setup/terminal_console.h"

namespace vtr {

namespace {

constexpr char kProgram[] = "vantorra-setup";

// --utf8 and --cp437, wherever they stand, taken out of the arguments: the last one counts.
std::optional<Charset> TakeCharsetFlags(std::vector<std::string>& arguments) {
  // Stays empty when neither flag is given, which leaves the character set that the console
  // opening chose. For example, `--utf8 --help --cp437` gives kCp437 and leaves `--help` as the
  // single argument.
  std::optional<Charset> charset;
  std::erase_if(arguments, [&charset](const std::string& argument) {
    if (argument == kUtf8Flag) charset = Charset::kUtf8;
    if (argument == kCp437Flag) charset = Charset::kCp437;
    return argument == kUtf8Flag || argument == kCp437Flag;
  });
  return charset;
}

// The SysOp's session on the console: the main menu and its editors until a save succeeds, then
// the screen cleared in white on black. Raises SessionAbandoned when the session ends before.
void EditOnConsole(SetupRecord& setup, std::optional<OwnUsersEdit>& own_users,
                   ConsoleOpening& opening, FileSystem& files, const std::filesystem::path& folder,
                   const SaveSetup& save) {
  LocalScreen screen;
  screen.SetTextColour(pc_colour::kWhite);
  screen.SetBackground(pc_colour::kBlack);
  TerminalConsole console(*opening.terminal, opening.charset, screen, opening.size);
  SetupSession session{setup, screen, console, &files, folder, &own_users};
  try {
    RunMainMenu(session, save);
  } catch (const SessionAbandoned&) {
    console.Close();
    throw;
  }
  screen.SetTextColour(pc_colour::kWhite);
  screen.SetBackground(pc_colour::kBlack);
  screen.Clear();
  console.Show();
  console.Close();
}

int EditSetupFile(FileSystem& files, const std::filesystem::path& folder,
                  const std::function<Result<ConsoleOpening>()>& open_console,
                  std::optional<Charset> charset, std::ostream& err) {
  std::filesystem::path path = folder / kSetupFileName;
  std::optional<SetupRecord> setup;
  try {
    setup = LoadSetupFile(files, path);
  } catch (const SetupFileError& error) {
    err << kProgram << ": " << error.what() << "\n";
    return error.exit_code();
  }
  Result<ConsoleOpening> opened = open_console();
  if (!opened.ok()) {
    err << kProgram << ": " << opened.problem() << "\n";
    return kSetupCannotRun;
  }
  ConsoleOpening& opening = opened.value();
  if (charset) opening.charset = *charset;
  // A failed save is shown on the main screen, and X tries again; only the last failure counts.
  std::optional<SetupFileError> failed_save;
  std::optional<OwnUsersEdit> own_users;
  auto save = [&]() -> Status {
    try {
      // The door's own configuration first: saving it again after a failure writes nothing new.
      if (own_users && own_users->config_path == setup->BbsConfigPath && HasChanges(*own_users)) {
        StoreOwnUsersEdit(files, *own_users);
      }
      StoreSetupFile(files, path, *setup);
      failed_save.reset();
      return {};
    } catch (const SetupFileError& error) {
      failed_save = error;
      return Problem(error.what());
    }
  };
  try {
    EditOnConsole(*setup, own_users, opening, files, folder, save);
  } catch (const SessionAbandoned& abandoned) {
    // The terminal as it was before the program, so that every message starts at column 1.
    opening.terminal.reset();
    err << kProgram << ": " << abandoned.what() << "; ";
    if (!failed_save) {
      err << path.string() << " was not changed\n";
      return abandoned.exit_code();
    }
    err << "the save had failed: " << failed_save->what() << "; the changes are lost";
    if (failed_save->partly_written()) err << ", and " << path.string() << " may hold part of them";
    err << "\n";
    return failed_save->exit_code();
  }
  return 0;
}

}  // namespace

int RunSetupProgram(std::vector<std::string> arguments, FileSystem& files,
                    const std::filesystem::path& folder,
                    const std::function<Result<ConsoleOpening>()>& open_console, std::ostream& out,
                    std::ostream& err) {
  std::optional<Charset> charset = TakeCharsetFlags(arguments);
  if (arguments.empty()) return EditSetupFile(files, folder, open_console, charset, err);
  if (arguments.size() == 1 && arguments[0] == "--help") {
    PrintSetupUsage(out);
    return 0;
  }
  if (arguments.size() == 2 && arguments[0] == "--export") {
    return ExportSetupText(files, folder, arguments[1], err);
  }
  if (arguments.size() == 2 && arguments[0] == "--import") {
    return ImportSetupText(files, folder, arguments[1], out, err);
  }
  if (arguments.size() == 1 && arguments[0] == "--version") {
    out << kProgram << " " << kVersion << "\n";
    return 0;
  }
  if (arguments.size() == 1) {
    err << kProgram << ": unknown argument '" << PrintableText(arguments[0]) << "'\n";
  } else {
    err << kProgram << ": takes at most one argument, or --export or --import and a file\n";
  }
  PrintSetupUsage(err);
  return kSetupCannotRun;
}

}  // namespace vtr

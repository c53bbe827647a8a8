#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"

namespace vtr {

// A message as text whatever a file, a path or an argument put in it: a control byte goes out as
// a caret and a letter ("^[" for Esc, "^?" for DEL), so that nothing read can move the cursor,
// clear the terminal or start an escape sequence there.
std::string PrintableText(std::string_view message);

// `vantorra-setup --export FILE`: the SysOp's fields of SETUP.VTR in `folder` written to FILE as
// commented text (setup_text.h). Gives the exit code: 0, or the run-time error of a failed file
// operation; what went wrong is told on `err`.
int ExportSetupText(FileSystem& files, const std::filesystem::path& folder,
                    const std::filesystem::path& text_file, std::ostream& err);

// `vantorra-setup --import FILE`: the fields of the text written into SETUP.VTR in `folder`.
// Every line is checked before anything is written; only the fields whose values differ change,
// and every other byte of the record stays as the file holds it. `out` names the fields changed.
// Gives the exit code: 0, 1 for a text that cannot be taken (nothing written), or the run-time
// error of a failed file operation.
int ImportSetupText(FileSystem& files, const std::filesystem::path& folder,
                    const std::filesystem::path& text_file, std::ostream& out, std::ostream& err);

}  // namespace vtr

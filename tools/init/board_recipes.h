#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/board_package.h"

namespace vtr {

// The `--board` word for a board with a BBS user file: the folder plain `vantorra-init DIR` writes.
inline constexpr std::string_view kUserFileBoardWord = "user-file";

// What `--board WORD` names: a package, kUnknown for kUserFileBoardWord, nothing for any other
// word.
std::optional<BoardPackage> BoardOfWord(std::string_view word);

// Whether a path can stand unquoted on a BBS package's command line and in its menu files: a
// path of letters, digits and / . _ - + only.
bool PlainCommandLinePath(const std::filesystem::path& path);

// The exact text a SysOp enters in `package`'s own configuration to run the door folder
// `door_folder` with the programs installed in `program_folder` (both absolute): the fields by
// the package's own labels, the recommended drop file, I/O mode and character set. Empty for
// kUnknown, whose board runs the door without a package of its own.
std::string BoardRecipe(BoardPackage package, const std::filesystem::path& door_folder,
                        const std::filesystem::path& program_folder);

}  // namespace vtr

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "visit/visit.h"

namespace vtr {

// The caller's identity as the BBS vouches for it. The BBS writes a DORINFO1.DEF-style drop file
// for the caller it has logged in; when SETUP.VTR names one for this node, only that user's name
// may be used, so that nobody can type another user's name and spend that user's credits.

// The drop file configured for the visit's node (1-4), if any.
std::optional<std::filesystem::path> DropFileFor(const Visit& visit);
// The logged-in user's name: line 7 (first name) and line 8 (last name) joined by one blank,
// trimmed, in upper case. Nothing when the file cannot be read or has fewer than eight lines.
std::optional<std::string> ReadDropFileName(FileSystem& files, const std::filesystem::path& path);
// Whether the typed (upper-case) name may be used on this node: always without a configured drop
// file; otherwise only when it is the drop file's user, never when the drop file is unreadable.
bool CallerMayUseName(const Visit& visit, std::string_view name);

}  // namespace vtr

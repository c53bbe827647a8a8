#pragma once

#include <string>
#include <string_view>

#include "setup/own_users_edit.h"

namespace vtr {

// The door's own configuration in the configuration text (setup_text.h): a new user's file points
// and the kilobytes, minutes and file points a day of each band of security levels, one
// "own_users.NAME = value" line each; a band whose levels differ gives its lowest level's value.
std::string OwnUsersToText(const OwnUsersEdit& edit);

// Whether a line of the text (blanks trimmed) is one of those lines.
bool IsOwnUsersLine(std::string_view line);

// The edit with the values of the text's own users' lines; every other line is skipped. A band's
// value that differs from the one shown is written into every level of the band; one that does
// not changes nothing. A line that names no such field, a field named twice or a value out of
// 0-32767 raises SetupTextError (with the line's number), and nothing is changed.
void ApplyOwnUsersText(OwnUsersEdit& edit, std::string_view text);

}  // namespace vtr

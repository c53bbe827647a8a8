#pragma once

#include <string>

namespace vtr::testing {

// Drop files as BBS packages write them for the caller they logged in, every line ending in
// `eol` ("\r\n" or "\n").

// DORINFO1.DEF: 13 lines, the user's first and last name on lines 7 and 8.
std::string DorInfoText(const std::string& first, const std::string& last, const char* eol);
// DOOR.SYS in its 52-line form: the full name on line 10, the handle on line 36.
std::string DoorSysText(const std::string& full_name, const std::string& handle, const char* eol);
// DOOR32.SYS: 11 lines, the real name on line 6, the handle on line 7; the connection type on
// line 1 (0: local) and the socket's descriptor on line 2.
std::string Door32SysText(const std::string& real_name, const std::string& handle, const char* eol,
                          const std::string& connection_type = "0",
                          const std::string& socket = "0");

}  // namespace vtr::testing

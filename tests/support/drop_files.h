#pragma once

#include <string>

namespace vtr::testing {

// Drop files as BBS packages write them for the caller they logged in, every line ending in
// `eol` ("\r\n" or "\n").

// What a drop file tells of its caller. The real name is the first and last name with a blank
// between (the first alone when there is no last).
struct DropFileCaller {
  std::string first_name;
  std::string last_name;
  std::string handle;  // not in DORINFO1.DEF
  std::string security_level = "30";
  std::string minutes_left = "60";
  std::string software = "Linux BBS 1.0";  // DOOR32.SYS only
  std::string connection_type = "0";       // DOOR32.SYS only: 0 local, 2 the socket below
  std::string socket = "0";                // DOOR32.SYS only
  std::string birthday = "12/24/70";       // DOOR.SYS only
  std::string line_speed = "38400";        // bit/s
  std::string user_number = "3";           // the board's record number of the user

  std::string RealName() const {
    return last_name.empty() ? first_name : first_name + " " + last_name;
  }
};

// DORINFO1.DEF: 13 lines, the user's first and last name on lines 7 and 8, the security level on
// line 11, the minutes left on line 12.
std::string DorInfoText(const DropFileCaller& caller, const char* eol);
std::string DorInfoText(const std::string& first, const std::string& last, const char* eol);
// DOOR.SYS in its 52-line form: the full name on line 10, the security level on line 15, the
// minutes left on line 19, the birthday on line 32, the handle on line 36.
std::string DoorSysText(const DropFileCaller& caller, const char* eol);
std::string DoorSysText(const std::string& full_name, const std::string& handle, const char* eol);
// DOOR32.SYS: 11 lines, the connection type on line 1 and the socket's descriptor on line 2, the
// BBS software on line 4, the real name on line 6, the handle on line 7,
// the security level on line 8 and the minutes left on line 9.
std::string Door32SysText(const DropFileCaller& caller, const char* eol);
std::string Door32SysText(const std::string& real_name, const std::string& handle, const char* eol);

}  // namespace vtr::testing

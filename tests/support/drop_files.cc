/*
 * Builds the text of three drop files for a test's caller, one builder per format. Each full
 * builder lists the lines in file order, fixed values mixed with the caller's fields, and Joined
 * puts them together. An entry's place in the list is its line number in the file, so adding,
 * dropping or moving one shifts what a reader finds after it. The short overloads fill in a
 * DropFileCaller and pass it to the full builder.
 */
#include "support/drop_files.h"

#include <initializer_list>

namespace vtr::testing {

namespace {

// An empty entry still gives a line of its own, so a caller without a last name leaves the later
// lines of DORINFO1.DEF in place: {"a", ""} with "\n" gives "a\n\n".
std::string Joined(std::initializer_list<std::string> lines, const char* eol) {
  std::string text;
  for (const std::string& line : lines) text += line + eol;
  return text;
}

}  // namespace

std::string DorInfoText(const DropFileCaller& c, const char* eol) {
  return Joined({"THE BOARD", "SYS", "OP", "COM1", c.line_speed + " BAUD,N,8,1", "0", c.first_name,
                 c.last_name, "TOWN", "1", c.security_level, c.minutes_left, "-1"},
                eol);
}

std::string DorInfoText(const std::string& first, const std::string& last, const char* eol) {
  return DorInfoText(DropFileCaller{.first_name = first, .last_name = last}, eol);
}

std::string DoorSysText(const DropFileCaller& c, const char* eol) {
  return Joined({"COM1:",
                 c.line_speed,
                 "8",
                 "1",
                 "38400",
                 "Y",
                 "Y",
                 "Y",
                 "Y",
                 c.RealName(),
                 "TOWN",
                 "555 1234",
                 "555 4321",
                 "SECRET",
                 c.security_level,
                 "12",
                 "03/14/94",
                 "3600",
                 c.minutes_left,
                 "GR",
                 "24",
                 "N",
                 "1",
                 "1",
                 "12/31/99",
                 c.user_number,
                 "Z",
                 "0",
                 "0",
                 "0",
                 "9999",
                 c.birthday,
                 "/bbs",
                 "/bbs/gen",
                 "SYSOP",
                 c.handle,
                 "00:00",
                 "Y",
                 "N",
                 "Y",
                 "7",
                 "0",
                 "03/14/94",
                 "21:05",
                 "20:00",
                 "9999",
                 "0",
                 "0",
                 "0",
                 "",
                 "0",
                 "0"},
                eol);
}

// The whole name goes into first_name; with last_name empty, RealName gives it back without a
// trailing blank.
std::string DoorSysText(const std::string& full_name, const std::string& handle, const char* eol) {
  return DoorSysText(DropFileCaller{.first_name = full_name, .handle = handle}, eol);
}

std::string Door32SysText(const DropFileCaller& c, const char* eol) {
  return Joined({c.connection_type, c.socket, c.line_speed, c.software, c.user_number, c.RealName(),
                 c.handle, c.security_level, c.minutes_left, "1", "1"},
                eol);
}

std::string Door32SysText(const std::string& real_name, const std::string& handle,
                          const char* eol) {
  return Door32SysText(
      DropFileCaller{.first_name = real_name, .handle = handle, .minutes_left = "59"}, eol);
}

}  // namespace vtr::testing

#include "support/drop_files.h"

#include <initializer_list>

namespace vtr::testing {

namespace {

std::string Joined(std::initializer_list<std::string> lines, const char* eol) {
  std::string text;
  for (const std::string& line : lines) text += line + eol;
  return text;
}

}  // namespace

std::string DorInfoText(const std::string& first, const std::string& last, const char* eol) {
  return Joined({"THE BOARD", "SYS", "OP", "COM1", "2400 BAUD,N,8,1", "0", first, last, "TOWN", "1",
                 "30", "60", "-1"},
                eol);
}

std::string DoorSysText(const std::string& full_name, const std::string& handle, const char* eol) {
  return Joined(
      {"COM1:",    "38400",    "8",        "1",        "38400",    "Y",      "Y",    "Y",
       "Y",        full_name,  "TOWN",     "555 1234", "555 4321", "SECRET", "30",   "12",
       "03/14/94", "3600",     "60",       "GR",       "24",       "N",      "1",    "1",
       "12/31/99", "3",        "Z",        "0",        "0",        "0",      "9999", "12/24/70",
       "/bbs",     "/bbs/gen", "SYSOP",    handle,     "00:00",    "Y",      "N",    "Y",
       "7",        "0",        "03/14/94", "21:05",    "20:00",    "9999",   "0",    "0",
       "0",        "",         "0",        "0"},
      eol);
}

std::string Door32SysText(const std::string& real_name, const std::string& handle, const char* eol,
                          const std::string& connection_type, const std::string& socket) {
  return Joined({connection_type, socket, "38400", "Linux BBS 1.0", "3", real_name, handle, "30",
                 "59", "1", "1"},
                eol);
}

}  // namespace vtr::testing

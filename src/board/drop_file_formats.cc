#include "board/drop_file_formats.h"

#include <array>
#include <string>

#include "common/text.h"

namespace vtr {
namespace {

bool IsNumber(std::string_view text) { return WholeNumber(text).has_value(); }

// "COM1", "COM0:" and the like: the serial port of DORINFO's line 4 and DOOR.SYS's line 1.
bool IsComPort(std::string_view text) {
  if (!text.empty() && text.back() == ':') text.remove_suffix(1);
  return text.size() > 3 && UpperCase(text.substr(0, 3)) == "COM" && IsNumber(text.substr(3));
}

// BBS name, SysOp's names, port, "2400 BAUD,N,8,1".
bool LooksLikeDorInfo(const DropFileLines& lines) {
  const std::string_view speed = Line(lines, 5);
  return IsComPort(Line(lines, 4)) && !speed.empty() && speed[0] >= '0' && speed[0] <= '9';
}

// Port, baud rate, parity, node number.
bool LooksLikeDoorSys(const DropFileLines& lines) {
  return IsComPort(Line(lines, 1)) && IsNumber(Line(lines, 2)) && IsNumber(Line(lines, 4));
}

// Connection type, baud rate, user number; the handle on line 2 may be anything (packages write -1
// for none, and a handle that is no number is a connection problem, not another format).
bool LooksLikeDoor32Sys(const DropFileLines& lines) {
  return IsNumber(Line(lines, 1)) && IsNumber(Line(lines, 3)) && IsNumber(Line(lines, 5));
}

bool NamesDorInfo(std::string_view name) {
  return name.starts_with("DORINFO") && name.ends_with(".DEF");
}
bool NamesDoorSys(std::string_view name) { return name == "DOOR.SYS"; }
bool NamesDoor32Sys(std::string_view name) { return name == "DOOR32.SYS"; }

constexpr std::array<DropFileLayout, 3> kLayouts = {{
    {DropFileFormat::kDorInfo,
     {7, 8, 0, false},
     {11, 12, 0, 5, 0, 0},
     LooksLikeDorInfo,
     NamesDorInfo},
    // The older 31-line DOOR.SYS ends before the handle.
    {DropFileFormat::kDoorSys,
     {10, 0, 36, false},
     {15, 19, 0, 2, 32, 26},
     LooksLikeDoorSys,
     NamesDoorSys},
    {DropFileFormat::kDoor32Sys,
     {6, 0, 7, true},
     {8, 9, 4, 3, 0, 5},
     LooksLikeDoor32Sys,
     NamesDoor32Sys},
}};
static_assert(
    [] {
      for (size_t i = 0; i < kLayouts.size(); ++i) {
        if (kLayouts[i].format != DropFileFormat(i)) return false;
      }
      return true;
    }(),
    "one row for each format, in the order of DropFileFormat");

}  // namespace

DropFileLines SplitLines(std::string_view text) {
  DropFileLines lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(Trim(text.substr(start, end - start)));
    start = end + 1;
  }
  return lines;
}

std::string_view Line(std::span<const std::string_view> lines, size_t n) {
  return n >= 1 && n <= lines.size() ? lines[n - 1] : std::string_view();
}

std::span<const DropFileLayout> DropFileLayouts() { return kLayouts; }

const DropFileLayout& LayoutOf(DropFileFormat format) { return kLayouts.at(size_t(format)); }

std::optional<DropFileFormat> FormatNamedBy(std::string_view file_name) {
  const std::string name = UpperCase(file_name);
  for (const DropFileLayout& layout : kLayouts) {
    if (layout.named_by(name)) return layout.format;
  }
  return std::nullopt;
}

}  // namespace vtr

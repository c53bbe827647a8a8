#include "common/usage_table.h"

#include <algorithm>

namespace vtr {

namespace {

// "  NAME ARGUMENT   meaning", the meaning's further lines under its first.
std::string UsageLine(const UsageEntry& entry, size_t column) {
  std::string line = "  " + std::string(entry.name);
  if (!entry.argument.empty()) line += " " + std::string(entry.argument);
  line.append(std::max<size_t>(column - std::min(column, line.size()), 1), ' ');
  for (char c : entry.meaning) {
    line += c;
    if (c == '\n') line.append(column, ' ');
  }
  return line + "\n";
}

}  // namespace

std::string UsageList(std::string_view heading, std::span<const UsageEntry> entries,
                      size_t column) {
  if (entries.empty()) return {};
  std::string list = std::string(heading) + ":\n";
  for (const UsageEntry& entry : entries) list += UsageLine(entry, column);
  return list;
}

std::string UsageLists(const ProgramUsage& usage, size_t column) {
  return UsageList("Flags", usage.flags, column) +
         UsageList("Environment", usage.variables, column) +
         UsageList("Exit codes", usage.exit_codes, column);
}

}  // namespace vtr

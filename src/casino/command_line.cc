/*
 * Reads the same words twice: one pass picks out the role options, the other skips exactly those
 * words and takes what is left by position, so both rely on the same two spellings.
 */
#include "casino/command_line.h"

#include <string_view>

#include "common/text.h"

namespace vtr {

namespace {

constexpr std::string_view kLocalOption = "--local";
constexpr std::string_view kRemoteOption = "--remote";

bool IsRoleOption(std::string_view argument) {
  return argument == kLocalOption || argument == kRemoteOption;
}

}  // namespace

TerminalRole TerminalRoleOption(const std::vector<std::string>& arguments) {
  TerminalRole role = TerminalRole::kAsTheVisitNeeds;
  for (size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == kLocalOption) role = TerminalRole::kLocalScreen;
    if (arguments[i] == kRemoteOption) role = TerminalRole::kCaller;
  }
  return role;
}

void ReadCommandLine(Visit& visit, const std::vector<std::string>& arguments) {
  std::vector<std::string> positional;
  for (size_t i = 1; i < arguments.size(); ++i) {
    // Any other word keeps its order: "--local 2 X" leaves "2" and "X", just as "2 X --local"
    // does.
    if (!IsRoleOption(arguments[i])) positional.push_back(arguments[i]);
  }
  visit.arguments.node = !positional.empty() ? positional[0] : "";
  visit.arguments.drop_file.reset();
  if (positional.size() > 1) visit.arguments.drop_file = positional[1];
  // Only the low 8 bits stay: a leading number of 258 becomes node 2.
  visit.NodeNumber = uint8_t(LeadingNumber(visit.arguments.node) & 0xFF);
}

}  // namespace vtr

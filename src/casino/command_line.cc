#include "casino/command_line.h"

#include "common/text.h"

namespace vtr {

void ReadCommandLine(Visit& visit, const std::vector<std::string>& given) {
  // The options may stand anywhere; the other arguments keep their places among themselves.
  std::vector<std::string> arguments;
  visit.arguments.compact = false;
  for (const std::string& argument : given) {
    if (argument == "--compact") {
      visit.arguments.compact = true;
    } else {
      arguments.push_back(argument);
    }
  }
  visit.arguments.node = arguments.size() > 1 ? arguments[1] : "";
  visit.arguments.drop_file.reset();
  if (arguments.size() > 2) visit.arguments.drop_file = arguments[2];
  visit.NodeNumber = uint8_t(LeadingNumber(visit.arguments.node) & 0xFF);
}

}  // namespace vtr

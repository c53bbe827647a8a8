#pragma once

#include <ostream>

#include "platform/screen/position.h"
#include "visit/command_result.h"

// How test failures print the system's own values (found by argument-dependent lookup).
namespace vtr {

inline void PrintTo(Position at, std::ostream* out) {
  *out << "(column " << at.column << ", row " << at.row << ")";
}

inline void PrintTo(const CommandResult& result, std::ostream* out) {
  switch (result.next) {
    case CommandResult::Next::kMenuAsItWas:
      *out << "MenuAsItWas";
      return;
    case CommandResult::Next::kRedrawMenu:
      *out << "RedrawMenu";
      return;
    case CommandResult::Next::kRunKey:
      *out << "RunKey('" << result.key << "')";
      return;
  }
}

}  // namespace vtr

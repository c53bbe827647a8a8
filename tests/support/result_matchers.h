#pragma once

#include <gmock/gmock.h>

#include <ostream>
#include <string>

#include "platform/process/result.h"

namespace vtr {

// How a failing check prints a Result: its problem, or that it succeeded.
template <typename T>
void PrintTo(const Result<T>& result, std::ostream* out) {
  if (result.ok()) {
    *out << "success";
  } else {
    *out << "failure \"" << result.problem() << "\"";
  }
}

namespace testing {

// EXPECT_THAT(endpoint.Open(1), IsOk()): the operation succeeded.
MATCHER(IsOk, negation ? "fails" : "succeeds") { return arg.ok(); }

// EXPECT_THAT(CheckSocketHandle(fd), FailsWith("is not open")): it failed, with that problem.
MATCHER_P(FailsWith, problem,
          std::string(negation ? "does not fail" : "fails") + " with \"" + std::string(problem) +
              "\"") {
  return !arg.ok() && arg.problem() == problem;
}

}  // namespace testing
}  // namespace vtr

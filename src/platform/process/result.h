#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace vtr {

// Why an operation failed: a text for whoever reads it (standard error, a log, the SysOp's
// screen), written so that it can follow the name of what failed ("is not open", "cannot be
// read"). Made only on purpose: a string never turns into one by itself.
class Problem {
 public:
  explicit Problem(std::string text) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// What an operation that can fail gives back: its value, or the Problem that kept it from one.
// This is the programs' one way to report a failure they go on from; a failure that ends the
// program is an exception (RunTimeError, ProgramExit, CallerHungUp in errors.h).
//
// A Result is made from a value (success) or from a Problem (failure), implicitly, so that an
// operation returns either as it is: `return user;` or `return Problem("names no user");`.
// ok() tells which it holds. value() is the value of a success and problem() the text of a
// failure; asking a Result for what it does not hold is a mistake of the caller, and throws
// std::bad_variant_access rather than giving something made up. Results are not to be dropped
// unread ([[nodiscard]]).
template <typename T>
class [[nodiscard]] Result {
 public:
  // Implicit on purpose: an operation returns its value or its Problem as it is.
  // NOLINTNEXTLINE(google-explicit-constructor)
  Result(T value) : held_(std::in_place_index<0>, std::move(value)) {}
  // NOLINTNEXTLINE(google-explicit-constructor)
  Result(Problem problem) : held_(std::in_place_index<1>, std::move(problem)) {}

  bool ok() const { return held_.index() == 0; }
  const T& value() const& { return std::get<0>(held_); }
  T& value() & { return std::get<0>(held_); }
  T&& value() && { return std::get<0>(std::move(held_)); }
  const std::string& problem() const { return std::get<1>(held_).text(); }

 private:
  std::variant<T, Problem> held_;
};

// An operation that gives nothing back but can fail: success (made with `{}` or Status()) or a
// Problem. problem() of a success throws std::bad_optional_access.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  // NOLINTNEXTLINE(google-explicit-constructor)
  Result(Problem problem) : problem_(std::move(problem)) {}

  bool ok() const { return !problem_.has_value(); }
  const std::string& problem() const { return problem_.value().text(); }

 private:
  std::optional<Problem> problem_;
};

using Status = Result<void>;

}  // namespace vtr

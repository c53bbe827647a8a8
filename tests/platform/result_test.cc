#include "platform/process/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace vtr {
namespace {

// A failure never hands out a made-up value, nor a success a made-up problem: asking for what a
// result does not hold throws, so a caller that forgot to look at ok() stops instead of going on.
TEST(Result, AskingForWhatItDoesNotHoldThrows) {
  const Result<int> failed = Problem("cannot be read");
  EXPECT_FALSE(failed.ok());
  EXPECT_EQ(failed.problem(), "cannot be read");
  EXPECT_THROW((void)failed.value(), std::bad_variant_access);

  const Result<int> read = 7;
  EXPECT_TRUE(read.ok());
  EXPECT_EQ(read.value(), 7);
  EXPECT_THROW((void)read.problem(), std::bad_variant_access);

  const Status done;
  EXPECT_TRUE(done.ok());
  EXPECT_THROW((void)done.problem(), std::bad_optional_access);
  const Status refused = Problem("is not open");
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.problem(), "is not open");
}

// A value that can only be moved (a terminal that was opened) is handed over whole.
TEST(Result, AMoveOnlyValueIsTakenOut) {
  Result<std::unique_ptr<std::string>> opened = std::make_unique<std::string>("terminal");
  ASSERT_TRUE(opened.ok());
  std::unique_ptr<std::string> taken = std::move(opened).value();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(*taken, "terminal");
}

}  // namespace
}  // namespace vtr

#include "common/text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vtr {
namespace {

TEST(WholeNumber, OnlyDigitsMakeANumber) {
  struct Case {
    const char* text;
    std::optional<uint32_t> value;
  };
  for (Case c :
       {Case{"0", 0u}, Case{"7", 7u}, Case{"0042", 42u}, Case{"4294967295", 4294967295u},
        Case{"99999999999999999999", 4294967295u}, Case{"", std::nullopt}, Case{"2X", std::nullopt},
        Case{"x", std::nullopt}, Case{"-1", std::nullopt}, Case{"+1", std::nullopt},
        Case{" 5", std::nullopt}, Case{"5 ", std::nullopt}, Case{"2.5", std::nullopt}}) {
    EXPECT_EQ(WholeNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(Trim, RemovesBlanksTabsAndLineEndsAtBothEnds) {
  EXPECT_EQ(Trim(" \t MARY  LOU \r\n"), "MARY  LOU");
  EXPECT_EQ(Trim("\r\n \t"), "");
  EXPECT_EQ(Trim(""), "");
  EXPECT_EQ(Trim("X"), "X");
}

}  // namespace
}  // namespace vtr

/*
 * Runs the whole door once per information key: log in, press the key, look for that screen's
 * mark, press Enter and check that the menu is back with its first entry selected. Escape then
 * ends the door, which must return 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/door_run.h"
#include "support/information_screens.h"

namespace vtr::testing {
namespace {

const std::string kMenuBar =
    "     Games       $$ Bank $$      Info World       Help                          ";

// Each information screen from its key on the menu screen, and back to the menu screen after it.
class InformationKeyTest : public DoorRunFixture, public ::testing::WithParamInterface<char> {
 protected:
  void SetUp() override { InstallBoard(); }
};

TEST_P(InformationKeyTest, TheKeyShowsTheScreenAndEnterDrawsTheMenuAgain) {
  // The checks below use the mark through this pointer, so a key without one has to stop the test
  // here.
  const ScreenMark* mark = InformationScreenMark(GetParam());
  ASSERT_NE(mark, nullptr);
  terminal.Keys("SYSOP\r").Keys(std::string(1, mark->key)).Then([&] {
    EXPECT_EQ(Text({mark->column, mark->row}, int(mark->text.size())), mark->text);
    EXPECT_NE(Text({1, 2}, 80), kMenuBar) << "a screen of its own";
  });
  terminal.Keys("\r").Then([&] {
    EXPECT_EQ(Text({1, 2}, 80), kMenuBar);
    EXPECT_EQ(screen().At({6, 2}).attribute, Ink(15, 4)) << "Games selected";
    EXPECT_EQ(Text({18, 24}, 24), "Waiting For Your Command");
  });
  terminal.Keys("\x1b");
  EXPECT_EQ(RunDoor(), 0);
}

// GoogleTest allows only letters, digits and underscores in a case name, so '?' becomes
// "QuestionMark" while 'W' stays "W".
INSTANTIATE_TEST_SUITE_P(EachScreen, InformationKeyTest, ::testing::Values('W', 'X', 'Y', 'Z', '?'),
                         [](const auto& info) {
                           return std::string(1, info.param == '?' ? 'Q' : info.param) +
                                  (info.param == '?' ? "uestionMark" : "");
                         });

}  // namespace
}  // namespace vtr::testing

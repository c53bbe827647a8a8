/*
 * Checks how a drop file's format is told from its name alone, and how its text is cut into lines.
 * Both are plain functions, so no files are written.
 */
#include "board/drop_file_formats.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vtr {
namespace {

// A file name and the format it must give; no value where it names none.
struct NamedFormatCase {
  std::string name;
  std::string file_name;
  std::optional<DropFileFormat> format;
};

class FormatNamedByTest : public testing::TestWithParam<NamedFormatCase> {};

// Only the file name decides between formats whose first lines both fit, so a name must name
// its own format in any letter case and no other.
TEST_P(FormatNamedByTest, NamesOnlyItsOwnFormat) {
  // The whole name has to fit: DOOR.SYS.BAK begins like a DOOR.SYS and still names nothing.
  EXPECT_EQ(FormatNamedBy(GetParam().file_name), GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FormatNamedByTest,
    testing::Values(NamedFormatCase{"DoorSys", "DOOR.SYS", DropFileFormat::kDoorSys},
                    NamedFormatCase{"Door32SysLowerCase", "door32.sys", DropFileFormat::kDoor32Sys},
                    NamedFormatCase{"DorInfoOfNode3", "DORINFO3.DEF", DropFileFormat::kDorInfo},
                    NamedFormatCase{"DorInfoMixedCase", "DorInfo1.Def", DropFileFormat::kDorInfo},
                    NamedFormatCase{"DoorSysWithSuffix", "DOOR.SYS.BAK", std::nullopt},
                    NamedFormatCase{"ChainTxt", "CHAIN.TXT", std::nullopt},
                    NamedFormatCase{"Nothing", "", std::nullopt}),
    [](const testing::TestParamInfo<NamedFormatCase>& info) { return info.param.name; });

TEST(DropFileLines, EndInCrLfOrLfAndAreTrimmed) {
  const DropFileLines lines = SplitLines("COM1:\r\n  2400 \nlast");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Line(lines, 1), "COM1:");
  EXPECT_EQ(Line(lines, 2), "2400");
  EXPECT_EQ(Line(lines, 3), "last");
  EXPECT_EQ(Line(lines, 0), "");
  EXPECT_EQ(Line(lines, 4), "");
}

}  // namespace
}  // namespace vtr

#include <gtest/gtest.h>

#include "door/door.h"
#include "support/door_fixture.h"

namespace vtr::testing {
namespace {

class ReportToSysopTest : public DoorFixture {};

// What a file or a path brings into a report is shown as text on the SysOp's terminal: an escape
// sequence, a bell or a carriage return arrives as "?", the report's own line ends as they are.
TEST_F(ReportToSysopTest, ControlBytesArriveAsText) {
  ReportToSysop(door, "cannot open /srv/\x1b[2J\x07x\r.DAT\x7f");
  ReportToSysop(door, "first line\nsecond line");
  EXPECT_EQ(errors.str(),
            "vantorra: cannot open /srv/?[2J?x?.DAT?\n"
            "vantorra: first line\nsecond line\n");
}

}  // namespace
}  // namespace vtr::testing

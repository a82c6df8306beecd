#include "core/records/draws_not_held.h"

#include <gtest/gtest.h>

#include "tests/support/record_lines_of.h"

namespace zanpo {
namespace {

const auto linesOf = test::recordLinesOf;

const char* const k17 = "2015017 20150206 01 02 03 04 05 06 13 马 木";
const char* const k18 = "2015018 20150208 01 12 23 34 45 06 49 羊 火";
const char* const k19 = "2015019 20150210 06 07 08 09 10 11 08 猴 金";

// A file may give way when each of its draws is in one of the others as it
// is, whichever of them holds it; a draw told twice in one of them counts.
TEST(DrawsNotHeld, AHistoryMayGiveWayOnlyWhenEveryDrawIsHeldElsewhere) {
  const char* const k18Otherwise = "2015018 20150208 01 12 23 34 45 06 48 羊 火";
  struct Case {
    const char* name;
    RecordLines given, first, second;
    bool held;
  };
  const Case cases[] = {
      {"split between the two", linesOf({k17, k18, k19}), linesOf({k17}), linesOf({k18, k19}), true},
      {"one draw in neither", linesOf({k17, k18, k19}), linesOf({k17}), linesOf({k19}), false},
      {"told otherwise in both", linesOf({k18}), linesOf({k18Otherwise}), linesOf({k18Otherwise}), false},
      {"told both ways in one", linesOf({k18}), linesOf({k18Otherwise, k18}), {}, true},
      {"numbers in another order, other zodiac", linesOf({k18}), {}, linesOf({"2015018 20150208 06 45 34 23 12 01 49 龙 土"}),
       true},
      {"damage and a draw from the future are no draws",
       linesOf({"garbage", "2015099 99999999 01 02 03 04 05 06 07 马 木"}), {}, {}, true},
      {"nothing to give up", {}, {}, {}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(everyDrawHeld(c.given, {&c.first, &c.second}, "20150211"), c.held) << c.name;
}

}  // namespace
}  // namespace zanpo

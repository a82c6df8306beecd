#include "core/backtest/next_draw.h"

#include <gtest/gtest.h>

#include "tests/support/record_lines_of.h"

namespace zanpo {
namespace {

using test::recordLinesOf;

// An issue number has three digits: a history numbered past 998 (a player's
// own numbering, or a year of daily draws) goes on with the next year's
// first issue, never with a four-digit issue that no reader takes.
TEST(NextDrawIssue, NeverRunsPastThreeDigits) {
  const struct {
    const char* newest;
    const char* yearIssue;
  } cases[] = {
      {"2030998 20300305 01 02 03 04 05 06 07 马 金", "2030999"},
      {"2030999 20300305 01 02 03 04 05 06 07 马 金", "2031001"},
      {"2030999 20301231 01 02 03 04 05 06 07 马 金", "2031001"},
  };
  for (const auto& c : cases) {
    const auto next = nextDraw(recordLinesOf({c.newest}));
    ASSERT_TRUE(next) << c.newest;
    EXPECT_EQ(next->yearIssue, c.yearIssue) << c.newest;
    EXPECT_EQ(next->yearIssue.size(), 7u);
  }
}

}  // namespace
}  // namespace zanpo

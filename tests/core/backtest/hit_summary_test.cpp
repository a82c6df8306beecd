#include "core/backtest/hit_summary.h"

#include <gtest/gtest.h>

#include <vector>

namespace zanpo {
namespace {

// Under 全部 the player's 4,300 draws left about 29½ Numbers each, a
// baseline of 60%: the summary says in words where the rate stands.
TEST(HitSummary, SaysInWordsWhetherLuckExplainsTheRate) {
  struct Case {
    int hits;
    const char* ends;
  };
  const Case cases[] = {
      // The baseline lies above the interval: worse than blind luck.
      {2480, "特码存活 2480/4300 期（58%，95%区间 56%–59%），随机基准 60%，最长连错 1820 期，当前连错 1820 期；"
             "明显差于随手留码"},
      {2590, "；与随手留码没有明显差别"},
      {2700, "；明显好于随手留码"},
  };
  for (const Case& c : cases) {
    std::vector<HitOutcome> o;
    for (int d = 0; d < 4300; ++d) o.push_back({d < c.hits, 29 + d % 2});
    const std::string line = summaryLine(summarize(o));
    EXPECT_TRUE(line.ends_with(c.ends)) << line;
  }
}

}  // namespace
}  // namespace zanpo

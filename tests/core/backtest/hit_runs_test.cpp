#include "core/backtest/hit_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zanpo {
namespace {

// Three draws leaving 24 Numbers each, hit with p = 24/49: a run of two or
// more is HH-, -HH or HHH; none at all is ---.
TEST(HitRuns, ThreeDrawsCountedByHand) {
  const std::vector<HitOutcome> o = {{true, 24}, {true, 24}, {false, 24}};
  const double p = 24.0 / 49, m = 1 - p;
  EXPECT_NEAR(chanceOfNoRunOf(o, 1), m * m * m, 1e-15);
  EXPECT_NEAR(chanceOfNoRunOf(o, 2), 1 - (p * p * m + m * p * p + p * p * p), 1e-15);
  EXPECT_NEAR(chanceOfNoRunOf(o, 3), 1 - p * p * p, 1e-15);
  EXPECT_EQ(chanceOfNoRunOf(o, 4), 1);
  EXPECT_EQ(chanceOfNoRunOf(o, 0), 0);
  const HitRuns runs = hitRuns(o);
  EXPECT_EQ(runs.longest, 2);
  EXPECT_EQ(runs.typicalOfLuck, 1);
  EXPECT_NEAR(runs.luckAtLeastAsLong, p * p * m + m * p * p + p * p * p, 1e-15);
}

// Against every way the draws could fall, each weighed by its chance,
// with chances that differ from draw to draw and include 0 and 1.
TEST(HitRuns, AgreeWithEveryWayTheDrawsCouldFall) {
  const std::vector<std::vector<int>> leftCounts = {
      {45, 45, 44, 45, 30, 45, 45, 49, 45, 44, 45},
      {10, 0, 40, 40, 48, 1, 25},
      {48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48},
  };
  for (const std::vector<int>& lefts : leftCounts) {
    const int n = int(lefts.size());
    std::vector<double> longestIs(std::size_t(n) + 1, 0.0);
    for (unsigned fall = 0; fall < (1u << n); ++fall) {
      double chance = 1;
      int run = 0, longest = 0;
      for (int d = 0; d < n; ++d) {
        const double p = lefts[std::size_t(d)] / 49.0;
        const bool hit = (fall >> d) & 1u;
        chance *= hit ? p : 1 - p;
        longest = std::max(longest, run = hit ? run + 1 : 0);
      }
      longestIs[std::size_t(longest)] += chance;
    }
    std::vector<HitOutcome> o;
    for (int d = 0; d < n; ++d) o.push_back({d % 3 != 2, lefts[std::size_t(d)]});
    double below = 0;
    int median = -1;
    for (int length = 0; length <= n; ++length) {
      EXPECT_NEAR(chanceOfNoRunOf(o, length), below, 1e-13) << n << " draws, run " << length;
      below += longestIs[std::size_t(length)];
      if (median < 0 && below >= 0.5) median = length;
    }
    const HitRuns runs = hitRuns(o);
    EXPECT_EQ(runs.longest, 2);
    EXPECT_EQ(runs.typicalOfLuck, median);
    double atLeastTwo = 0;
    for (int length = 2; length <= n; ++length) atLeastTwo += longestIs[std::size_t(length)];
    EXPECT_NEAR(runs.luckAtLeastAsLong, atLeastTwo, 1e-13);
  }
}

}  // namespace
}  // namespace zanpo

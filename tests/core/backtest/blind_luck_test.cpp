#include "core/backtest/blind_luck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/backtest/hit_summary.h"

namespace zanpo {
namespace {

// `draws` draws leaving `left` Numbers each, the first `hits` of them hit.
std::vector<HitOutcome> outcomes(int draws, int left, int hits) {
  std::vector<HitOutcome> o(std::size_t(draws), HitOutcome{false, left});
  for (int i = 0; i < hits; ++i) o[std::size_t(i)].hit = true;
  return o;
}

// One chance, 1/7, over ten draws, counted by hand: P(X ≤ 3) =
// (6¹⁰ + 10·6⁹ + 45·6⁸ + 120·6⁷) / 7¹⁰ = 270418176 / 282475249 and
// P(X = 4) = 210·6⁶ / 7¹⁰ = 9797760 / 282475249.
TEST(BlindLuck, OneChanceIsTheBinomialCountedByHand) {
  const LuckTails tails = blindLuckTails(outcomes(10, 7, 4));
  EXPECT_NEAR(tails.atLeast, 12057073.0 / 282475249, 1e-15);
  EXPECT_NEAR(tails.atMost, 280215936.0 / 282475249, 1e-15);
  // One tail under 5%, both together not.
  EXPECT_NEAR(tails.twoSided(), 2 * 12057073.0 / 282475249, 1e-15);
  EXPECT_EQ(verdictOf(tails), Verdict::NoClearDifference);
}

// Against every way the draws could have fallen, each weighed by its chance.
TEST(BlindLuck, SeveralChancesAgreeWithEveryWayTheDrawsCouldFall) {
  const std::vector<std::vector<int>> leftCounts = {
      {7, 7, 20, 20, 20, 45, 1, 48},
      {0, 49, 30, 30, 29, 29, 29, 31, 10, 10, 40, 3},  // a draw that left nothing, one that left all
      {24, 25},
  };
  for (const std::vector<int>& lefts : leftCounts) {
    const int n = int(lefts.size());
    std::vector<double> exactly(std::size_t(n) + 1, 0.0);
    for (unsigned fall = 0; fall < (1u << n); ++fall) {
      double chance = 1;
      int hits = 0;
      for (int d = 0; d < n; ++d) {
        const double p = lefts[std::size_t(d)] / 49.0;
        const bool hit = (fall >> d) & 1u;
        chance *= hit ? p : 1 - p;
        hits += hit;
      }
      exactly[std::size_t(hits)] += chance;
    }
    for (int hits = 0; hits <= n; ++hits) {
      std::vector<HitOutcome> o;
      for (int d = 0; d < n; ++d) o.push_back({d < hits, lefts[std::size_t(d)]});
      double atLeast = 0, atMost = 0;
      for (int j = 0; j <= n; ++j) (j >= hits ? atLeast : atMost) += exactly[std::size_t(j)];
      atMost += exactly[std::size_t(hits)];
      const LuckTails tails = blindLuckTails(o);
      EXPECT_NEAR(tails.atLeast, atLeast, 1e-13) << n << " draws, " << hits << " hits";
      EXPECT_NEAR(tails.atMost, atMost, 1e-13) << n << " draws, " << hits << " hits";
    }
  }
}

// Two hundred thousand draws of three chances: the count is all but normal
// there, so its tails at two deviations from the mean are the normal ones
// (with the half-count correction) to within a thousandth.
TEST(BlindLuck, AVeryLongHistoryHasTheNormalTails) {
  std::vector<HitOutcome> o;
  double mean = 0, variance = 0;
  for (int d = 0; d < 200000; ++d) {
    const int left = 24 + d % 3 * 5;
    const double p = left / 49.0;
    o.push_back({false, left});
    mean += p;
    variance += p * (1 - p);
  }
  const double sd = std::sqrt(variance);
  const int high = int(std::ceil(mean + 2 * sd));
  for (int i = 0; i < high; ++i) o[std::size_t(i)].hit = true;
  const double normalUpper = 0.5 * std::erfc((high - 0.5 - mean) / sd / std::sqrt(2.0));
  EXPECT_NEAR(blindLuckTails(o).atLeast, normalUpper, 1e-3);
  EXPECT_NEAR(blindLuckTails(o).atMost, 1 - normalUpper, 1e-3);
}

}  // namespace
}  // namespace zanpo

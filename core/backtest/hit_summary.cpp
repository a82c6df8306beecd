/*
 * Reduces judged outcomes to the figures the player sees. summarize counts the hits and the miss
 * runs in one pass, then adds the rate, the luck baseline, the Wilson interval and the blind-luck
 * tails. summaryLine turns these into one sentence, and verdictOf picks its closing words.
 */
#include "core/backtest/hit_summary.h"

#include <algorithm>
#include <cmath>

#include "core/numbers/number.h"

namespace zanpo {

HitSummary summarize(std::span<const HitOutcome> outcomes) {
  HitSummary s;
  double shares = 0;
  // The length of the current run of misses. Outcomes come oldest first, so after the loop it is
  // the number of misses since the last hit.
  int run = 0;
  for (const HitOutcome& o : outcomes) {
    ++s.draws;
    shares += static_cast<double>(o.left) / kNumberCount;
    if (o.hit) {
      ++s.hits;
      run = 0;
    } else {
      s.longestMissRun = std::max(s.longestMissRun, ++run);
    }
  }
  s.currentMissRun = run;
  // Without draws the rates stay 0 and the luck tails keep their default of 1, so no division by
  // zero is reached.
  if (s.draws == 0) return s;
  s.rate = static_cast<double>(s.hits) / s.draws;
  s.baseline = shares / s.draws;
  const Interval interval = wilsonInterval(s.hits, s.draws);
  s.low = interval.low;
  s.high = interval.high;
  s.luck = blindLuckTails(outcomes);
  return s;
}

Interval wilsonInterval(int hits, int trials) {
  if (trials <= 0) return {};
  constexpr double z = 1.96;
  const double n = trials;
  const double p = hits / n;
  const double scale = 1 + z * z / n;
  const double centre = (p + z * z / (2 * n)) / scale;
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / scale;
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::string percentText(double share) { return std::to_string(std::lround(share * 100)) + "%"; }

Verdict verdictOf(const LuckTails& luck) {
  constexpr double kClear = 0.05;
  if (luck.twoSided() > kClear) return Verdict::NoClearDifference;
  // The smaller tail shows which side of luck the count lies on. A small atLeast means luck seldom
  // hits as often, so the rate is above luck.
  return luck.atLeast < luck.atMost ? Verdict::ClearlyBetter : Verdict::ClearlyWorse;
}

std::string summaryLine(const HitSummary& s) {
  if (s.draws == 0) return "没有可以判断的开奖记录，无从统计。";
  std::string verdict;
  switch (verdictOf(s.luck)) {
    case Verdict::NoClearDifference: verdict = "与随手留码没有明显差别"; break;
    case Verdict::ClearlyBetter: verdict = "明显好于随手留码"; break;
    case Verdict::ClearlyWorse: verdict = "明显差于随手留码"; break;
  }
  return "特码存活 " + std::to_string(s.hits) + "/" + std::to_string(s.draws) + " 期（" + percentText(s.rate) +
         "，95%区间 " + percentText(s.low) + "–" + percentText(s.high) + "），随机基准 " + percentText(s.baseline) +
         "，最长连错 " + std::to_string(s.longestMissRun) + " 期，当前连错 " + std::to_string(s.currentMissRun) + " 期；" +
         verdict;
}

}  // namespace zanpo

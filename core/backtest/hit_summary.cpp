#include "core/backtest/hit_summary.h"

#include <algorithm>
#include <cmath>

#include "core/numbers/number.h"

namespace zanpo {

HitSummary summarize(std::span<const HitOutcome> outcomes) {
  HitSummary s;
  double shares = 0;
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
  if (s.draws == 0) return s;
  s.rate = static_cast<double>(s.hits) / s.draws;
  s.baseline = shares / s.draws;
  const Interval interval = wilsonInterval(s.hits, s.draws);
  s.low = interval.low;
  s.high = interval.high;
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

std::string summaryLine(const HitSummary& s) {
  if (s.draws == 0) return "没有可以判断的开奖记录，无从统计。";
  return "特码存活 " + std::to_string(s.hits) + "/" + std::to_string(s.draws) + " 期（" + percentText(s.rate) +
         "），随机基准 " + percentText(s.baseline) + "，95%区间 " + percentText(s.low) + "–" + percentText(s.high) +
         "，最长连错 " + std::to_string(s.longestMissRun) + " 期，当前连错 " + std::to_string(s.currentMissRun) + " 期";
}

}  // namespace zanpo

#pragma once
// How often the special number was among the Numbers left, against what
// blind luck gives: a pick of k Numbers holds it with the chance k / 49, so
// the mean of that share over the draws judged is the rate to beat. Every
// summary shown to the player carries that baseline beside the rate.
#include <span>
#include <string>

#include "core/backtest/blind_luck.h"
#include "core/backtest/hit_outcome.h"

namespace zanpo {

struct HitSummary {
  int draws = 0;
  int hits = 0;
  double rate = 0;      // hits / draws; 0 without draws
  double baseline = 0;  // mean of left / 49
  // The Wilson score interval of the rate at 95% confidence.
  double low = 0, high = 0;
  int longestMissRun = 0;
  int currentMissRun = 0;  // misses since the last hit, the newest draw included
  LuckTails luck;  // blind luck with the same draws' chances, at the hits
};

// Outcomes oldest first.
HitSummary summarize(std::span<const HitOutcome> outcomes);

struct Interval {
  double low = 0, high = 0;
};
// The Wilson score interval for `hits` of `trials` at z = 1.96; [0, 0]
// without trials.
Interval wilsonInterval(int hits, int trials);

// How the rate stands against blind luck, two-sided at 5%.
enum class Verdict { NoClearDifference, ClearlyBetter, ClearlyWorse };
Verdict verdictOf(const LuckTails& luck);

// "特码存活 71/100 期（71%，95%区间 61%–79%），随机基准 67%，最长连错 3 期，当前连错 0 期；
// 与随手留码没有明显差别": the interval is the rate's own, so it stands beside
// the rate, and the words after the figures say whether luck explains them.
// Without draws, a sentence that says there was nothing to judge.
std::string summaryLine(const HitSummary& summary);

// A share as a whole percentage, rounded: 0.705 -> "71%".
std::string percentText(double share);

}  // namespace zanpo

#include "core/backtest/hit_runs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/backtest/hit_summary.h"
#include "core/numbers/number.h"

namespace zanpo {
namespace {

// The chance of blind luck's draws as prefix sums, so that the chance of a
// run of hits over any stretch of draws is one subtraction and one exp.
class LuckByDraw {
 public:
  explicit LuckByDraw(std::span<const HitOutcome> outcomes) : draws_(int(outcomes.size())) {
    chance_.reserve(outcomes.size() + 1);
    logSum_.reserve(outcomes.size() + 1);
    zeros_.reserve(outcomes.size() + 1);
    chance_.push_back(0);
    logSum_.push_back(0);
    zeros_.push_back(0);
    for (const HitOutcome& o : outcomes) {
      const double p = double(std::clamp(o.left, 0, kNumberCount)) / kNumberCount;
      chance_.push_back(p);
      logSum_.push_back(logSum_.back() + (p > 0 ? std::log(p) : 0));
      zeros_.push_back(zeros_.back() + (p > 0 ? 0 : 1));
    }
  }

  int draws() const { return draws_; }

  // The chance that draws from+1 .. to all hit.
  double allHit(int from, int to) const {
    if (zeros_[std::size_t(to)] != zeros_[std::size_t(from)]) return 0;
    return std::exp(logSum_[std::size_t(to)] - logSum_[std::size_t(from)]);
  }

  // A(t), the chance of no run of `length` within the first t draws, falls at
  // t by the chance that the first such run ends there: draws t-length+1 .. t
  // hit, the draw before them missed (or there is none), and no run of that
  // length came before the miss.
  double noRunOf(int length) const {
    if (length <= 0) return 0;
    if (length > draws_) return 1;
    noRun_.assign(std::size_t(draws_) + 1, 1.0);
    for (int t = length; t <= draws_; ++t) {
      const int start = t - length;  // the draw before the run, 0 when none
      const double before = start == 0 ? 1 : (1 - chance_[std::size_t(start)]) * noRun_[std::size_t(start - 1)];
      noRun_[std::size_t(t)] = std::max(0.0, noRun_[std::size_t(t - 1)] - before * allHit(start, t));
    }
    return noRun_[std::size_t(draws_)];
  }

 private:
  int draws_;
  std::vector<double> chance_;  // of draw 1 .. n, at 1 .. n
  std::vector<double> logSum_;  // of the chances that are not 0
  std::vector<int> zeros_;      // how many chances were 0
  mutable std::vector<double> noRun_;
};

int longestRun(std::span<const HitOutcome> outcomes) {
  int longest = 0, run = 0;
  for (const HitOutcome& o : outcomes) longest = std::max(longest, run = o.hit ? run + 1 : 0);
  return longest;
}

// The smallest m with P(longest run of luck ≤ m) ≥ 1/2: doubling up to it,
// then halving the gap, so the runs tried are never much longer than the
// answer.
int medianLongestRun(const LuckByDraw& luck) {
  const auto reached = [&](int m) { return luck.noRunOf(m + 1) >= 0.5; };
  if (reached(0)) return 0;
  int below = 0, at = 1;
  while (!reached(at)) {
    below = at;
    at = std::min(2 * at, luck.draws());
  }
  while (at - below > 1) {
    const int mid = below + (at - below) / 2;
    (reached(mid) ? at : below) = mid;
  }
  return at;
}

}  // namespace

double chanceOfNoRunOf(std::span<const HitOutcome> outcomes, int length) {
  return LuckByDraw(outcomes).noRunOf(length);
}

HitRuns hitRuns(std::span<const HitOutcome> outcomes) {
  const LuckByDraw luck(outcomes);
  HitRuns runs;
  runs.longest = longestRun(outcomes);
  runs.typicalOfLuck = medianLongestRun(luck);
  runs.luckAtLeastAsLong = std::clamp(1 - luck.noRunOf(runs.longest), 0.0, 1.0);
  return runs;
}

std::string hitRunsText(const HitRuns& runs) {
  const std::string longest = std::to_string(runs.longest);
  std::string text = "最长连对 " + longest + " 期（随手留同样多的码，最长连对通常有 " +
                     std::to_string(runs.typicalOfLuck) + " 期";
  if (runs.longest > 0) {
    const double chance = runs.luckAtLeastAsLong;
    text += "，长到 " + longest + " 期以上的机会 " +
            (chance < 0.005 ? std::string("不到 1%") : chance > 0.995 && chance < 1 ? "超过 99%" : percentText(chance));
  }
  return text + "）";
}

}  // namespace zanpo

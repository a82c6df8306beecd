#include "core/backtest/hit_runs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/backtest/hit_summary.h"
#include "core/numbers/number.h"

namespace zanpo {
namespace {

// The chances of blind luck's draws as running products, so that the
// chance of a run of hits over any stretch of draws is one division. A
// product of thousands of chances falls below the smallest double, so each
// is kept as a mantissa and a power of two.
class LuckByDraw {
 public:
  explicit LuckByDraw(std::span<const HitOutcome> outcomes) : draws_(int(outcomes.size())) {
    chance_.reserve(outcomes.size() + 1);
    product_.reserve(outcomes.size() + 1);
    chance_.push_back(0);
    product_.push_back({1, 0, 0});
    for (const HitOutcome& o : outcomes) {
      const double p = double(std::clamp(o.left, 0, kNumberCount)) / kNumberCount;
      chance_.push_back(p);
      Product next = product_.back();
      if (p > 0) {
        next.mantissa *= p;
        if (next.mantissa < 0x1p-500) {
          int exponent = 0;
          next.mantissa = std::frexp(next.mantissa, &exponent);
          next.exponent += exponent;
        }
      } else {
        ++next.zeros;
      }
      product_.push_back(next);
    }
  }

  int draws() const { return draws_; }

  // The chance that draws from+1 .. to all hit.
  double allHit(int from, int to) const {
    const Product& a = product_[std::size_t(from)];
    const Product& b = product_[std::size_t(to)];
    if (a.zeros != b.zeros) return 0;
    const double ratio = b.mantissa / a.mantissa;
    // The exponent moves once in hundreds of draws: spare the call.
    return b.exponent == a.exponent ? ratio : std::ldexp(ratio, b.exponent - a.exponent);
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
  // The product of the chances of draws 1 .. t that are not 0, and how many
  // were 0.
  struct Product {
    double mantissa;
    int exponent;
    int zeros;
  };

  int draws_;
  std::vector<double> chance_;  // of draw 1 .. n, at 1 .. n
  std::vector<Product> product_;
  mutable std::vector<double> noRun_;
};

int longestRun(std::span<const HitOutcome> outcomes) {
  int longest = 0, run = 0;
  for (const HitOutcome& o : outcomes) longest = std::max(longest, run = o.hit ? run + 1 : 0);
  return longest;
}

// Where the median longest run of n draws at a chance p lies, near enough
// to start looking: log base 1/p of n(1 - p). Mixed chances are taken at
// their mean.
int guessedMedianRun(std::span<const HitOutcome> outcomes) {
  if (outcomes.empty()) return 0;
  double chances = 0;
  for (const HitOutcome& o : outcomes) chances += double(std::clamp(o.left, 0, kNumberCount)) / kNumberCount;
  const double n = double(outcomes.size()), p = chances / n;
  if (p <= 0 || n * (1 - p) <= 1) return p <= 0 ? 0 : int(outcomes.size());
  return std::clamp(int(std::lround(std::log(n * (1 - p)) / -std::log(p))), 0, int(outcomes.size()));
}

// The smallest m with P(longest run of luck ≤ m) ≥ 1/2: from the guess out
// in doubling steps until it lies between two runs tried, then halving the
// gap. Each run tried walks all the draws once, so a good guess saves most
// of the work.
int medianLongestRun(const LuckByDraw& luck, int guess) {
  // reached(-1) is false and reached(draws) true.
  const auto reached = [&](int m) { return luck.noRunOf(m + 1) >= 0.5; };
  int below = guess, at = guess;  // !reached(below), reached(at) once found
  if (reached(guess)) {
    for (int step = 1;; step *= 2) {
      below = std::max(-1, at - step);
      if (!reached(below)) break;
      at = below;
    }
  } else {
    for (int step = 1;; step *= 2) {
      at = std::min(luck.draws(), below + step);
      if (reached(at)) break;
      below = at;
    }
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
  runs.typicalOfLuck = medianLongestRun(luck, guessedMedianRun(outcomes));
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

#include "core/backtest/blind_luck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/numbers/number.h"

namespace zanpo {
namespace {

// Terms below this are left out: a tail misses at most a few of them per
// draw, far below any chance worth telling. Each halving of the exponent
// halves the width of the distribution kept and so quarters the work.
constexpr double kNegligible = 1e-40;

// The chances of 0, 1, 2 ... hits from `first` on; the rest are negligible.
struct Distribution {
  int first = 0;
  std::vector<double> chances;
};

// Binomial(n, p), 0 < p < 1: from its mode outwards by the ratio of
// neighbouring terms, which keeps every term to a few roundings; the mode
// itself comes from the log-gamma function, whose rounding the
// normalisation at the end takes out again.
Distribution binomial(int n, double p) {
  const double q = 1 - p;
  const int mode = std::min(n, int((n + 1) * p));
  const double atMode = std::exp(std::lgamma(n + 1.0) - std::lgamma(mode + 1.0) - std::lgamma(n - mode + 1.0) +
                                 mode * std::log(p) + (n - mode) * std::log1p(-p));
  std::vector<double> below;  // mode - 1, mode - 2 ...
  for (int j = mode; j > 0;) {
    const double term = (below.empty() ? atMode : below.back()) * j / (n - j + 1) * (q / p);
    if (term < kNegligible) break;
    below.push_back(term);
    --j;
  }
  Distribution d{mode - int(below.size()), std::vector<double>(below.rbegin(), below.rend())};
  d.chances.push_back(atMode);
  for (int j = mode; j < n;) {
    const double term = d.chances.back() * (n - j) / (j + 1) * (p / q);
    if (term < kNegligible) break;
    d.chances.push_back(term);
    ++j;
  }
  double total = 0;
  for (double c : d.chances) total += c;
  for (double& c : d.chances) c /= total;
  return d;
}

// The distribution of the sum of two independent counts, without its
// negligible ends.
Distribution convolve(const Distribution& a, const Distribution& b) {
  Distribution sum{a.first + b.first, std::vector<double>(a.chances.size() + b.chances.size() - 1, 0.0)};
  for (std::size_t i = 0; i < a.chances.size(); ++i) {
    const double ai = a.chances[i];
    double* out = sum.chances.data() + i;
    for (std::size_t j = 0; j < b.chances.size(); ++j) out[j] += ai * b.chances[j];
  }
  const auto firstKept = std::find_if(sum.chances.begin(), sum.chances.end(), [](double c) { return c >= kNegligible; });
  const auto lastKept = std::find_if(sum.chances.rbegin(), sum.chances.rend(), [](double c) { return c >= kNegligible; });
  sum.first += int(firstKept - sum.chances.begin());
  sum.chances = std::vector<double>(firstKept, lastKept.base());
  return sum;
}

}  // namespace

double LuckTails::twoSided() const { return std::min(1.0, 2 * std::min(atLeast, atMost)); }

LuckTails blindLuckTails(std::span<const HitOutcome> outcomes) {
  std::array<int, kNumberCount + 1> drawsLeaving{};
  int hits = 0;
  for (const HitOutcome& o : outcomes) {
    ++drawsLeaving[std::clamp(o.left, 0, kNumberCount)];
    hits += o.hit ? 1 : 0;
  }
  // A draw that left nothing never hits and one that left everything always
  // does: they only shift the count.
  Distribution luck{drawsLeaving[kNumberCount], {1.0}};
  for (int k = 1; k < kNumberCount; ++k)
    if (drawsLeaving[k] > 0) luck = convolve(luck, binomial(drawsLeaving[k], double(k) / kNumberCount));

  LuckTails tails{0, 0};
  for (std::size_t j = 0; j < luck.chances.size(); ++j) {
    const int count = luck.first + int(j);
    if (count >= hits) tails.atLeast += luck.chances[j];
    if (count <= hits) tails.atMost += luck.chances[j];
  }
  tails.atLeast = std::min(1.0, tails.atLeast);
  tails.atMost = std::min(1.0, tails.atMost);
  return tails;
}

}  // namespace zanpo

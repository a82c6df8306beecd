#pragma once
// How blind luck would have fared over the same draws. A pick that left k
// Numbers holds the special number with the chance k / 49, each draw on its
// own, so the hits of blind luck over the judged draws follow a
// Poisson-binomial distribution. Its tails at the count actually hit are
// summed from that distribution exactly, not estimated by simulation: the
// chances take only the fifty values k / 49, so it is the convolution of one
// binomial per value of k.
#include <span>

#include "core/backtest/hit_outcome.h"

namespace zanpo {

struct LuckTails {
  double atLeast = 1;  // the chance that blind luck hits at least as often
  double atMost = 1;   // the chance that blind luck hits at most as often

  // Either way as far from luck: min(1, 2 · the smaller tail).
  double twoSided() const;
};

// The tails at the number of outcomes hit. Terms of the distribution below
// 1e-40 are left out, so a tail is exact to within 1e-34 for up to a
// million draws: a tail smaller than that reads as 0.
LuckTails blindLuckTails(std::span<const HitOutcome> outcomes);

}  // namespace zanpo

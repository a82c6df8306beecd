#pragma once
// Runs of hits, the streaks ("连对 12 期") that tips are sold by, against what
// blind luck gives. Over a few hundred draws luck alone makes long runs, so a
// run only means something beside the run luck would have made with the same
// chances. Both readings are computed exactly, not simulated.
#include <span>
#include <string>

#include "core/backtest/hit_outcome.h"

namespace zanpo {

struct HitRuns {
  int longest = 0;  // the longest run of hits in the outcomes
  // The median of the longest run that blind luck, hitting each draw with the
  // chance left / 49 of that draw, gives over the same draws.
  int typicalOfLuck = 0;
  // The chance that blind luck gives a run at least as long as `longest`.
  double luckAtLeastAsLong = 1;
};

// Outcomes oldest first.
HitRuns hitRuns(std::span<const HitOutcome> outcomes);

// The chance that blind luck over the outcomes' draws has no run of `length`
// hits or more (1 for a length of more than the draws, 0 for a length of 0).
double chanceOfNoRunOf(std::span<const HitOutcome> outcomes, int length);

// "最长连对 23 期（随手留同样多的码，最长连对通常有 21 期，长到 23 期以上的机会 38%）";
// without the chance when there was no hit at all.
std::string hitRunsText(const HitRuns& runs);

}  // namespace zanpo

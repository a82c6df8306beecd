#pragma once
// Ranking a family of formulas by how far each beat blind luck on the same
// draws, with the correction that trying many of them asks for: the best of
// 441 formulas looks good even when none is worth anything.
#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/backtest/hit_summary.h"
#include "core/formula/draw_series.h"
#include "core/formula/formula.h"

namespace zanpo {

// "特+0" .. "期+48": V+c for V in 特 平1 .. 平6 和 期 and c = 0 .. 48, in
// that order; 441 expressions.
std::vector<std::string> familyExpressions();

// The q-value at or below which a formula counts as beating luck although
// many were tried.
inline constexpr double kClearQ = 0.05;

struct RankedFormula {
  std::string expression;  // "平4+14"
  HitSummary summary;
  double q = 1;  // Benjamini–Hochberg, over every formula tried

  // The exact one-sided p-value: the chance that blind luck with the same
  // per-draw chances survives at least as often.
  double p() const { return summary.luck.atLeast; }
};

struct FormulaRanking {
  FormulaKind kind = FormulaKind::Zodiac;
  std::vector<RankedFormula> formulas;  // every one tried, by p, then in the family's order

  // How many have q ≤ kClearQ.
  std::size_t clearlyBetter() const;
};

// Called from the thread that ranks; either may be left empty.
struct RankingProgress {
  std::function<void(std::size_t done, std::size_t total)> advanced;  // after each formula
  const std::atomic<bool>* cancelled = nullptr;  // checked before each formula
};

// The family of one kind judged over the last `last` draws of the series
// (all when 0), as judgeFormula judges. nullopt when cancelled.
std::optional<FormulaRanking> rankFormulas(std::span<const SeriesDraw> series, FormulaKind kind, std::size_t last,
                                           const RankingProgress& progress = {});

}  // namespace zanpo

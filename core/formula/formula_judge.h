#pragma once
// A formula judged walk-forward on a history: each draw's kill comes from the
// draws before it and from its own issue and lottery year, never from what
// it drew, and the special number survives when the kill missed it. The
// summary is the back-test's, with the runs of hits beside what luck gives.
#include <bit>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "core/backtest/hit_runs.h"
#include "core/backtest/hit_summary.h"
#include "core/backtest/next_draw.h"
#include "core/formula/draw_series.h"
#include "core/formula/formula.h"
#include "core/formula/formula_kill.h"

namespace zanpo {

struct FormulaDraw {
  std::size_t line = 0;  // index in the RecordLines, which holds its 期数 and 日期
  int year = 0;          // the lottery year the kill was taken in
  Number special = 0;
  FormulaKill kill;

  bool survived() const { return (kill.killed & bitOf(special)) == 0; }
  // 剩余码数: the Numbers the kill left.
  int left() const { return kNumberCount - std::popcount(kill.killed); }
};

struct FormulaBacktest {
  std::vector<FormulaDraw> draws;  // oldest first
  HitSummary summary;
  HitRuns runs;
};

// The last `last` draws of the series (all of them when 0); of these, the
// draws with at least formula.reach draws before them in the series are
// judged.
FormulaBacktest judgeFormula(std::span<const SeriesDraw> series, const Formula& formula, std::size_t last = 0);

// Only whether each judged draw's special number survived and how many
// Numbers were left: what ranking many formulas needs.
std::vector<HitOutcome> formulaOutcomes(std::span<const SeriesDraw> series, const Formula& formula,
                                        std::size_t last = 0);

// The kill for the draw after the newest of the series, with that draw's 期
// from `next` and the lottery year `year` (the one in force today). nullopt
// when the series holds fewer draws than the formula reaches back.
std::optional<FormulaKill> nextKill(std::span<const SeriesDraw> series, const Formula& formula, const NextDraw& next,
                                    int year);

}  // namespace zanpo

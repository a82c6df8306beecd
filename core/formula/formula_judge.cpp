/*
 * Back-tests a formula walk-forward over a series of draws, oldest first. firstJudged picks the
 * first index from the `last` window and the formula's reach. forEachJudged evaluates the formula
 * on each judged draw, using only the draws before it and its issue, and turns the value into a
 * kill for that draw's year. judgeFormula keeps every FormulaDraw and also summarizes the hit
 * outcomes, formulaOutcomes keeps only the outcomes, and nextKill evaluates once past the newest
 * draw.
 */
#include "core/formula/formula_judge.h"

#include <algorithm>

#include "core/records/draw_record.h"

namespace zanpo {
namespace {

// The index of the first draw judged: the last `last` draws, of which those
// with at least `reach` draws before them.
std::size_t firstJudged(std::span<const SeriesDraw> series, const Formula& formula, std::size_t last) {
  // Example: with 100 draws, last 30 and reach 3, inRange is 30 and the start is max(70, 3) = 70;
  // last 0 takes the whole series.
  const std::size_t inRange = last == 0 ? series.size() : std::min(last, series.size());
  return std::max(series.size() - inRange, std::size_t(formula.reach));
}

std::size_t judgedCount(std::span<const SeriesDraw> series, const Formula& formula, std::size_t last) {
  // The start can pass the end when reach exceeds the series: with 5 draws and reach 10 the start
  // is 10. The min makes the count 0 instead of wrapping around.
  return series.size() - std::min(series.size(), firstJudged(series, formula, last));
}

// Calls judged(const FormulaDraw&) for each draw judged, oldest first.
template <typename Judged>
void forEachJudged(std::span<const SeriesDraw> series, const Formula& formula, std::size_t last, Judged judged) {
  for (std::size_t i = firstJudged(series, formula, last); i < series.size(); ++i) {
    const SeriesDraw& draw = series[i];
    // series.first(i) holds only the draws older than i, so the value never sees what this draw
    // drew.
    const std::int64_t value = formulaValue(formula, series.first(i), draw.issue);
    judged(FormulaDraw{draw.line, draw.year, draw.special, killOf(formula.kind, value, draw.year)});
  }
}

}  // namespace

FormulaBacktest judgeFormula(std::span<const SeriesDraw> series, const Formula& formula, std::size_t last) {
  FormulaBacktest result;
  std::vector<HitOutcome> outcomes;
  result.draws.reserve(judgedCount(series, formula, last));
  // The outcomes vector is sized like the draws, since both get one entry per judged draw.
  outcomes.reserve(result.draws.capacity());
  forEachJudged(series, formula, last, [&](const FormulaDraw& draw) {
    result.draws.push_back(draw);
    outcomes.push_back({draw.survived(), draw.left()});
  });
  result.summary = summarize(outcomes);
  result.runs = hitRuns(outcomes);
  return result;
}

std::vector<HitOutcome> formulaOutcomes(std::span<const SeriesDraw> series, const Formula& formula, std::size_t last) {
  std::vector<HitOutcome> outcomes;
  outcomes.reserve(judgedCount(series, formula, last));
  forEachJudged(series, formula, last,
                [&](const FormulaDraw& draw) { outcomes.push_back({draw.survived(), draw.left()}); });
  return outcomes;
}

std::optional<FormulaKill> nextKill(std::span<const SeriesDraw> series, const Formula& formula, const NextDraw& next,
                                    int year) {
  if (series.size() < std::size_t(formula.reach)) return std::nullopt;
  // The characters after the first four of next.yearIssue are read as the issue number; for
  // "2025072" that is "072".
  return killOf(formula.kind, formulaValue(formula, series, numberValue(std::string_view(next.yearIssue).substr(4))),
                year);
}

}  // namespace zanpo

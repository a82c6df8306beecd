/*
 * Ranks the 441 expressions V+c of one kind by how far each beat luck. rankFormulas parses and
 * judges each expression in family order through formulaOutcomes, keeping its summary and p-value.
 * It then turns all the p-values into Benjamini–Hochberg q-values before sorting by p.
 */
#include "core/formula/formula_ranking.h"

#include <algorithm>

#include "core/formula/false_discovery.h"
#include "core/formula/formula_judge.h"
#include "core/formula/formula_parser.h"
#include "core/numbers/number.h"

namespace zanpo {

std::vector<std::string> familyExpressions() {
  std::vector<std::string> expressions;
  for (const char* variable : {"特", "平1", "平2", "平3", "平4", "平5", "平6", "和", "期"})
    for (int c = 0; c < kNumberCount; ++c) expressions.push_back(variable + std::string("+") + std::to_string(c));
  return expressions;
}

std::size_t FormulaRanking::clearlyBetter() const {
  return std::size_t(
      std::count_if(formulas.begin(), formulas.end(), [](const RankedFormula& f) { return f.q <= kClearQ; }));
}

std::optional<FormulaRanking> rankFormulas(std::span<const SeriesDraw> series, FormulaKind kind, std::size_t last,
                                           const RankingProgress& progress) {
  const std::vector<std::string> expressions = familyExpressions();
  FormulaRanking ranking{kind, {}};
  std::vector<double> pValues;
  for (const std::string& expression : expressions) {
    if (progress.cancelled && progress.cancelled->load()) return std::nullopt;
    // The dereference relies on every family expression reading. The kind name and a blank go in
    // front, as the parser expects.
    const Formula formula = *parseFormula(std::string(kindName(kind)) + " " + expression).formula;
    const std::vector<HitOutcome> outcomes = formulaOutcomes(series, formula, last);
    ranking.formulas.push_back({expression, summarize(outcomes)});
    pValues.push_back(ranking.formulas.back().p());
    if (progress.advanced) progress.advanced(ranking.formulas.size(), expressions.size());
  }
  const std::vector<double> q = benjaminiHochberg(pValues);
  // The q-values are written back by index before the sort, while formulas and pValues are still
  // in the same order.
  for (std::size_t i = 0; i < q.size(); ++i) ranking.formulas[i].q = q[i];
  // stable_sort keeps the family's order among equal p-values.
  std::stable_sort(ranking.formulas.begin(), ranking.formulas.end(),
                   [](const RankedFormula& a, const RankedFormula& b) { return a.p() < b.p(); });
  return ranking;
}

}  // namespace zanpo

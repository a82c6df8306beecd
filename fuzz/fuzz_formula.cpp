// Any bytes as a formula: reading never crashes or reads out of bounds, a
// refusal points at a character of the text or just past it, and a formula
// that reads has a value for any draws (no overflow is undefined) that kills
// at least one Number and leaves at least one.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/formula/formula_kill.h"
#include "core/formula/formula_parser.h"

namespace {

// Ten draws with numbers and sums at their extremes.
std::vector<zanpo::SeriesDraw> tenDraws() {
  std::vector<zanpo::SeriesDraw> draws;
  for (int d = 0; d < zanpo::kFarthestBack; ++d) {
    zanpo::SeriesDraw draw{std::size_t(d), 2014 + d % 2, 1 + d * 100};
    for (std::size_t k = 0; k < 6; ++k) draw.regular[k] = std::uint8_t(d % 2 ? 49 - k : 1 + k);
    draw.special = std::uint8_t(d % 2 ? 43 : 7);
    draw.sum = std::uint16_t(draw.special + (d % 2 ? 279 : 21));
    draws.push_back(draw);
  }
  return draws;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<zanpo::SeriesDraw> draws = tenDraws();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const zanpo::ParsedFormula parsed = zanpo::parseFormula(text);
  if (!parsed.formula) {
    // Characters are never more than bytes.
    if (parsed.error.position < 1 || std::size_t(parsed.error.position) > size + 1 || parsed.error.expected.empty())
      std::abort();
    return 0;
  }
  const zanpo::Formula& formula = *parsed.formula;
  if (formula.reach < 1 || formula.reach > zanpo::kFarthestBack) std::abort();
  const std::int64_t value = zanpo::formulaValue(formula, draws, 7);
  for (int year : {2014, 2015}) {
    const zanpo::FormulaKill kill = zanpo::killOf(formula.kind, value, year);
    const int killed = std::popcount(kill.killed);
    if (kill.shown.empty() || killed < 1 || killed >= zanpo::kNumberCount || (kill.killed & 1) != 0) std::abort();
  }
  return 0;
}

// zanpo-cli rank-formulas FILE [--kind 杀肖] [--last N] [--top K]
#include <algorithm>
#include <iostream>

#include "cli/command.h"
#include "cli/count_arg.h"
#include "cli/read_whole_file.h"
#include "cli/shown_arg.h"
#include "core/formula/formula_ranking.h"
#include "core/formula/formula_text.h"
#include "core/records/record_file.h"

namespace zanpo::cli {
namespace {

constexpr std::string_view kUsage =
    "rank-formulas FILE [--kind 杀号|杀肖|杀尾|杀头|杀波|杀行] [--last N] [--top K]  (the 441 formulas 特+0 .. 期+48 "
    "by p-value: formula, survived, draws, baseline, p, q; then how many were tried)";

constexpr std::size_t kDefaultTop = 10;

int run(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  if (args.empty() || args.size() % 2 == 0 || args[0].starts_with("--")) return usageError(err, kUsage);
  FormulaKind kind = FormulaKind::Zodiac;
  std::size_t last = 0;
  std::size_t top = kDefaultTop;
  for (std::size_t i = 1; i < args.size(); i += 2) {
    const std::string& option = args[i];
    const std::string& value = args[i + 1];
    if (option == "--kind") {
      const auto named = kindNamed(value);
      if (!named) {
        err << "--kind wants 杀号, 杀肖, 杀尾, 杀头, 杀波 or 杀行, not " << shownArg(value) << "\n";
        return kUsageError;
      }
      kind = *named;
    } else if (option == "--last" || option == "--top") {
      const auto n = positiveCount(value);
      if (!n) {
        err << option << " wants a count above 0, not " << shownArg(value) << "\n";
        return kUsageError;
      }
      (option == "--last" ? last : top) = *n;
    } else {
      return usageError(err, kUsage);
    }
  }

  auto bytes = readWholeFile(args[0], err);
  if (!bytes) return kUsageError;
  const RecordLines lines = readRecordFile(std::move(*bytes));
  const FormulaRanking ranking = *rankFormulas(drawSeries(lines), kind, last);
  const std::size_t shown = std::min(top, ranking.formulas.size());
  for (std::size_t i = 0; i < shown; ++i) out << rankedFormulaLine(ranking.formulas[i]) << "\n";
  out << rankingClosingLine(ranking) << "\n";
  return 0;
}

CliRegistration reg({"rank-formulas", kUsage, &run});

}  // namespace
}  // namespace zanpo::cli

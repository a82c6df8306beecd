// zanpo-cli formula FILE FORMULA [--last N] [--year YYYY]
#include <iostream>

#include "cli/command.h"
#include "cli/count_arg.h"
#include "cli/read_whole_file.h"
#include "cli/shown_arg.h"
#include "cli/year_arg.h"
#include "core/backtest/next_draw.h"
#include "core/formula/formula_parser.h"
#include "core/formula/formula_text.h"
#include "core/records/record_file.h"

namespace zanpo::cli {
namespace {

constexpr std::string_view kUsage =
    "formula FILE FORMULA [--last N] [--year YYYY]  (a kill formula such as '杀肖 特+平1'; one line per judged "
    "draw, the summary, then the next draw's kill in the lottery year YYYY, today's by default)";

int run(const std::vector<std::string>& given, std::istream&, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args = given;
  const auto year = takeYearOption(args, err);
  if (!year) return kUsageError;
  if (args.size() < 2 || args.size() % 2 != 0 || args[0].starts_with("--")) return usageError(err, kUsage);
  std::size_t last = 0;
  for (std::size_t i = 2; i < args.size(); i += 2) {
    if (args[i] != "--last") return usageError(err, kUsage);
    const auto n = positiveCount(args[i + 1]);
    if (!n) {
      err << "--last wants a count of draws above 0, not " << shownArg(args[i + 1]) << "\n";
      return kUsageError;
    }
    last = *n;
  }
  const ParsedFormula parsed = parseFormula(args[1]);
  if (!parsed.formula) {
    err << errorText(parsed.error) << "\n";
    return kUsageError;
  }

  auto bytes = readWholeFile(args[0], err);
  if (!bytes) return kUsageError;
  const RecordLines lines = readRecordFile(std::move(*bytes));
  const std::vector<SeriesDraw> series = drawSeries(lines);
  const FormulaBacktest result = judgeFormula(series, *parsed.formula, last);
  for (const FormulaDraw& draw : result.draws) out << formulaDrawLine(lines, draw) << "\n";
  out << formulaSummaryLine(result) << "\n";
  const auto next = nextDraw(lines);
  out << nextKillLine(next ? nextKill(series, *parsed.formula, *next, *year) : std::nullopt) << "\n";
  return 0;
}

CliRegistration reg({"formula", kUsage, &run});

}  // namespace
}  // namespace zanpo::cli

// zanpo-cli stats [--brackets] [--year YYYY]
#include <iostream>

#include "cli/command.h"
#include "cli/read_whole_file.h"
#include "cli/year_arg.h"
#include "core/stats/statistics_run.h"

namespace zanpo::cli {
namespace {

constexpr std::string_view kUsage = "stats [--brackets] [--year YYYY]   (input text on stdin)";

// Works on a copy because takeYearOption erases "--year YYYY" from the list. What remains must be
// nothing or the lone --brackets, so "stats --brackets --year 2024" passes and "stats --brackets
// x" is a usage error.
int run(const std::vector<std::string>& given, std::istream& in, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args = given;
  const auto year = takeYearOption(args, err);
  if (!year) return kUsageError;
  const bool removeBrackets = args.size() == 1 && args[0] == "--brackets";
  if (args.size() > 1 || (args.size() == 1 && !removeBrackets)) return usageError(err, kUsage);
  // Standard input is read only after the arguments pass, so a usage error never waits on stdin.
  const auto input = readWholeInput(in, err);
  if (!input) return kUsageError;
  out << stats::runStatistics(*input, removeBrackets, *year);
  return 0;
}

CliRegistration reg({"stats", kUsage, &run});

}  // namespace
}  // namespace zanpo::cli

// zanpo-cli stats [--brackets]
#include <iostream>

#include "cli/command.h"
#include "cli/read_whole_file.h"
#include "core/stats/statistics_run.h"

namespace zanpo::cli {
namespace {

constexpr std::string_view kUsage = "stats [--brackets]   (input text on stdin)";

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  const bool removeBrackets = args.size() == 1 && args[0] == "--brackets";
  if (args.size() > 1 || (args.size() == 1 && !removeBrackets)) return usageError(err, kUsage);
  const auto input = readWholeInput(in, err);
  if (!input) return kUsageError;
  out << stats::runStatistics(*input, removeBrackets);
  return 0;
}

CliRegistration reg({"stats", kUsage, &run});

}  // namespace
}  // namespace zanpo::cli

// zanpo-cli history FILE [--by 特肖] [--last N]
#include <iostream>

#include "cli/command.h"
#include "cli/count_arg.h"
#include "cli/read_whole_file.h"
#include "cli/shown_arg.h"
#include "core/records/record_file.h"
#include "core/records/drawn_value_counts.h"

namespace zanpo::cli {
namespace {

constexpr std::string_view kUsage =
    "history FILE [--by 特码号码|特肖|波色|尾数|头数|五行|单双|大小|家野] [--last N]   "
    "(value, count, current omission, longest gap)";

int run(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  if (args.empty() || args.size() % 2 == 0) return usageError(err, kUsage);
  SpecialAttribute attribute = SpecialAttribute::Number;
  std::size_t last = 0;  // all draws
  for (std::size_t i = 1; i < args.size(); i += 2) {
    if (args[i] == "--by") {
      const auto named = attributeNamed(args[i + 1]);
      if (!named) {
        err << "cannot count by " << shownArg(args[i + 1]) << "\n";
        return kUsageError;
      }
      attribute = *named;
    } else if (args[i] == "--last") {
      const auto n = positiveCount(args[i + 1]);
      if (!n) {
        err << "not a number of draws: " << shownArg(args[i + 1]) << "\n";
        return kUsageError;
      }
      last = *n;
    } else {
      return usageError(err, kUsage);
    }
  }
  auto bytes = readWholeFile(args[0], err);
  if (!bytes) return kUsageError;

  const DrawValues draws = drawValues(readRecordFile(std::move(*bytes)), attribute, last);
  const auto& values = attributeValues(attribute);
  const auto counts = valueCounts(draws);
  const auto omissions = currentOmissions(draws);
  const auto gaps = longestGaps(draws);
  for (std::size_t v = 0; v < values.size(); ++v)
    out << values[v] << '\t' << counts[v] << '\t' << omissions[v] << '\t' << gaps[v] << "\n";
  return 0;
}

CliRegistration reg({"history", kUsage, &run});

}  // namespace
}  // namespace zanpo::cli

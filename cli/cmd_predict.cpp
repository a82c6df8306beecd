// zanpo-cli predict YYYY-MM-DD
#include <iostream>

#include "cli/command.h"
#include "cli/date_arg.h"
#include "cli/shown_arg.h"
#include "core/prediction/prediction.h"
#include "core/site.h"

namespace zanpo::cli {
namespace {

constexpr std::string_view kUsage = "predict YYYY-MM-DD";

int run(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) return usageError(err, kUsage);
  const auto date = parseDate(args[0]);
  if (!date) {
    err << "not a date (YYYY-MM-DD): " << shownArg(args[0]) << "\n";
    return kUsageError;
  }
  out << predictionReport(date->year, date->month, date->day, site::kWindowTitle);
  return 0;
}

CliRegistration reg({"predict", kUsage, &run});

}  // namespace
}  // namespace zanpo::cli

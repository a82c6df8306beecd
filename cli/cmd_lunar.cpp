// zanpo-cli lunar YYYY-MM-DD
#include <iostream>

#include "cli/command.h"
#include "cli/date_arg.h"
#include "cli/shown_arg.h"
#include "core/calendar/lunar_date.h"

namespace zanpo::cli {
namespace {

constexpr std::string_view kUsage = "lunar YYYY-MM-DD";

int run(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) return usageError(err, kUsage);
  const auto date = parseDate(args[0]);
  const auto lunar = date ? lunarDate(date->year, date->month, date->day) : std::nullopt;
  if (!lunar) {
    err << "not a date (YYYY-MM-DD): " << shownArg(args[0]) << "\n";
    return kUsageError;
  }
  out << args[0] << '\t' << lunar->stemBranch << '\t' << lunar->animal << '\t' << (lunar->leapMonth ? "闰" : "")
      << lunar->month << '\t' << lunar->day << '\t' << lunarText(*lunar) << "\n";
  return 0;
}

CliRegistration reg({"lunar", kUsage, &run});

}  // namespace
}  // namespace zanpo::cli

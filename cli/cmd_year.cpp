// zanpo-cli year [YYYY-MM-DD]
#include <iostream>

#include "cli/command.h"
#include "cli/date_arg.h"
#include "cli/shown_arg.h"
#include "cli/year_arg.h"
#include "core/calendar/lunar_date.h"
#include "core/numbers/zodiac.h"
#include "core/text/number_text.h"

namespace zanpo::cli {
namespace {

constexpr std::string_view kUsage = "year [YYYY-MM-DD]   (the lottery year of that date, today by default, and its slots)";

// At most one date argument is taken. With none, the year is today's lottery year, which is always
// set, so the error below reads args[0] only when an argument was given.
int run(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  if (args.size() > 1) return usageError(err, kUsage);
  std::optional<int> year;
  if (args.empty()) {
    year = lotteryYearOfToday();
  } else if (const auto date = parseDate(args[0])) {
    year = lotteryYearOf(date->year, date->month, date->day);
  }
  if (!year) {
    err << "not a date (YYYY-MM-DD): " << shownArg(args[0]) << "\n";
    return kUsageError;
  }
  // Prints the year with its stem-branch and animal, then one line per slot from 01 to kSlotCount
  // with that slot's animal in this year, all tab-separated.
  out << *year << '\t' << stemBranchOfYear(*year) << '\t' << animalOfYear(*year) << "\n";
  for (int slot = 1; slot <= kSlotCount; ++slot) out << twoDigit(slot) << '\t' << animalOfSlotInYear(slot, *year) << "\n";
  return 0;
}

CliRegistration reg({"year", kUsage, &run});

}  // namespace
}  // namespace zanpo::cli

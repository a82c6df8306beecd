// zanpo-cli category NAME [--year YYYY]
#include <iostream>

#include "cli/command.h"
#include "cli/shown_arg.h"
#include "cli/year_arg.h"
#include "core/numbers/category_table.h"
#include "core/text/number_text.h"

namespace zanpo::cli {
namespace {

constexpr std::string_view kUsage = "category NAME [--year YYYY]";

int run(const std::vector<std::string>& given, std::istream&, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args = given;
  const auto year = takeYearOption(args, err);
  if (!year) return kUsageError;
  if (args.size() != 1) return usageError(err, kUsage);
  const Category* c = CategoryTable::ofYear(*year).find(args[0]);
  if (!c) {
    err << "unknown category: " << shownArg(args[0]) << "\n";
    return kUsageError;
  }
  out << listText(c->members) << "\n";
  return 0;
}

CliRegistration reg({"category", kUsage, &run});

}  // namespace
}  // namespace zanpo::cli

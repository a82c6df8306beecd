// zanpo-cli attributes [--year YYYY]
#include <iostream>

#include "cli/command.h"
#include "cli/year_arg.h"
#include "core/numbers/attributes_text.h"

namespace zanpo::cli {
namespace {

constexpr std::string_view kUsage = "attributes [--year YYYY]";

int run(const std::vector<std::string>& given, std::istream&, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args = given;
  const auto year = takeYearOption(args, err);
  if (!year) return kUsageError;
  if (!args.empty()) return usageError(err, kUsage);
  out << attributesText(*year);
  return 0;
}

CliRegistration reg({"attributes", kUsage, &run});

}  // namespace
}  // namespace zanpo::cli

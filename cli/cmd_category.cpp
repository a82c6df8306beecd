// zanpo-cli category NAME
#include <iostream>

#include "cli/command.h"
#include "cli/shown_arg.h"
#include "core/numbers/category_table.h"
#include "core/text/number_text.h"

namespace zanpo::cli {
namespace {

constexpr std::string_view kUsage = "category NAME";

int run(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) return usageError(err, kUsage);
  const Category* c = CategoryTable::get().find(args[0]);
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

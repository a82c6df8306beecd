// zanpo-cli tooltip OBJECTNAME [--year YYYY]
#include <iostream>

#include "cli/command.h"
#include "cli/shown_arg.h"
#include "cli/year_arg.h"
#include "core/tooltips/tooltips.h"

namespace zanpo::cli {
namespace {

constexpr std::string_view kUsage = "tooltip OBJECTNAME [--year YYYY]";

// Copied so that takeYearOption can remove "--year YYYY"; exactly one argument, the control's
// name, must remain.
int run(const std::vector<std::string>& given, std::istream&, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args = given;
  const auto year = takeYearOption(args, err);
  if (!year) return kUsageError;
  if (args.size() != 1) return usageError(err, kUsage);
  const Tooltip* t = findTooltip(args[0], *year);
  if (!t) {
    // The name is echoed through shownArg, so a control character in it cannot break the one-line
    // error.
    err << "no tooltip on a control named " << shownArg(args[0]) << "\n";
    return kUsageError;
  }
  out << t->text << "\n";
  return 0;
}

CliRegistration reg({"tooltip", kUsage, &run});

}  // namespace
}  // namespace zanpo::cli

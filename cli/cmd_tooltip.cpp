// zanpo-cli tooltip OBJECTNAME
#include <iostream>

#include "cli/command.h"
#include "cli/shown_arg.h"
#include "core/tooltips/tooltips.h"

namespace zanpo::cli {
namespace {

constexpr std::string_view kUsage = "tooltip OBJECTNAME";

int run(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) return usageError(err, kUsage);
  const Tooltip* t = findTooltip(args[0]);
  if (!t) {
    err << "no tooltip on a control named " << shownArg(args[0]) << "\n";
    return kUsageError;
  }
  out << t->text << "\n";
  return 0;
}

CliRegistration reg({"tooltip", kUsage, &run});

}  // namespace
}  // namespace zanpo::cli

// zanpo-cli attributes
#include <iostream>

#include "cli/command.h"
#include "core/numbers/attributes_text.h"

namespace zanpo::cli {
namespace {

constexpr std::string_view kUsage = "attributes";

int run(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  if (!args.empty()) return usageError(err, kUsage);
  out << attributesText();
  return 0;
}

CliRegistration reg({"attributes", kUsage, &run});

}  // namespace
}  // namespace zanpo::cli

#pragma once
// A zanpo-cli subcommand. Each command file registers itself with a static
// CliRegistration so that main() needs no list of its own.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace zanpo::cli {

// Exit status for unknown names, bad dates and bad steps.
inline constexpr int kUsageError = 2;

struct CliCommand {
  std::string_view name;
  std::string_view usage;  // one line, shown by --help
  // args excludes the program and command names. Reports go to out exactly
  // as built; errors are one line on err.
  int (*run)(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
             std::ostream& err);
};

const std::vector<CliCommand>& commands();

// Writes the one-line usage of a command to err; returns kUsageError.
int usageError(std::ostream& err, std::string_view usage);

struct CliRegistration {
  explicit CliRegistration(CliCommand command);
};

}  // namespace zanpo::cli

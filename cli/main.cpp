/*
 * Runs the command-line tool. Each command file registers itself into a name-sorted table during
 * static initialization. main answers help and version itself, matches the first argument against
 * that table, and hands the remaining arguments and the standard streams to the command's run.
 * After a command returns, a failed flush of standard output turns a success into status 1.
 */
#include <algorithm>
#include <iostream>

#include "cli/command.h"
#include "cli/read_whole_file.h"
#include "cli/shown_arg.h"
#include "core/version/version_file.h"

namespace zanpo::cli {
namespace {
std::vector<CliCommand>& registry() {
  // A function-local static is built on its first call, so registrations made by other files'
  // static objects, which run before main in no set order, never reach an unbuilt vector.
  static std::vector<CliCommand> all;
  return all;
}
}  // namespace

const std::vector<CliCommand>& commands() { return registry(); }

int usageError(std::ostream& err, std::string_view usage) {
  err << "usage: zanpo-cli " << usage << "\n";
  return kUsageError;
}

CliRegistration::CliRegistration(CliCommand command) {
  auto& all = registry();
  // Inserting at upper_bound keeps the table sorted by name, so help lists the commands
  // alphabetically. A duplicate name lands after its equal, and main runs the first one it finds.
  all.insert(std::upper_bound(all.begin(), all.end(), command,
                              [](const CliCommand& a, const CliCommand& b) { return a.name < b.name; }),
             command);
}

}  // namespace zanpo::cli

namespace {
void printHelp(std::ostream& out) {
  out << "zanpo-cli: the picking, statistics, records and prediction core from a terminal.\n"
         "Text in and out is UTF-8; reports are printed exactly as the program builds them.\n"
         "Input files and standard input are read up to " << zanpo::cli::kMaxInputText << ".\n\n"
         "Usage:\n";
  for (const auto& c : zanpo::cli::commands()) out << "  zanpo-cli " << c.usage << "\n";
  out << "  zanpo-cli --version\n"
         "Each command also takes --help: its usage on standard output, status 0.\n\n"
         "Exit status:\n"
         "  0  done\n"
         "  1  a file or the output could not be written\n"
         "  2  a usage error or an input that was refused (one line on standard error)\n"
         "  3  records import: bad rows, or conflicts without --accept-conflicts; nothing written\n";
}

// `zanpo-cli CMD ... --help`: the command's usage, as asked, not as an error.
bool asksForHelp(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(), [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}
}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    printHelp(std::cout);
    // Help that was asked for is a success; a bare zanpo-cli prints the same help but exits 2 as a
    // usage error.
    return args.empty() ? zanpo::cli::kUsageError : 0;
  }
  if (args[0] == "--version") {
    std::cout << "zanpo-cli " << zanpo::kBuildDate << "\n";
    return 0;
  }
  for (const auto& c : zanpo::cli::commands()) {
    if (c.name == args[0]) {
      std::vector<std::string> rest(args.begin() + 1, args.end());
      if (asksForHelp(rest)) {
        std::cout << "usage: zanpo-cli " << c.usage << "\n";
        return std::cout.flush() ? 0 : 1;
      }
      const int status = c.run(rest, std::cin, std::cout, std::cerr);
      // A full disk or a closed pipe: the report did not arrive whole.
      if (!std::cout.flush() && status == 0) {
        std::cerr << "cannot write the output\n";
        return 1;
      }
      return status;
    }
  }
  std::cerr << "unknown command: " << zanpo::cli::shownArg(args[0]) << " (try zanpo-cli --help)\n";
  return zanpo::cli::kUsageError;
}

#pragma once
// Runs the built zanpo-cli with arguments and standard input, without a shell.
#include <string>
#include <vector>

namespace zanpo::test {

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Standard input or output taken from a file of the system instead, such as
// a directory or /dev/full; empty: the default.
struct Redirect {
  std::string stdinFrom;
  std::string stdoutTo;
};

CliResult runCli(const std::vector<std::string>& args, const std::string& input = {},
                 const Redirect& redirect = {});

// Expects the command to refuse the arguments: status 2, nothing on standard
// output, one line on standard error.
void expectRefused(const std::vector<std::string>& args);

// Writes the bytes to a file of that name in a temporary directory of the
// running test's own (ctest runs the tests side by side, and a shared file
// would be rewritten under another one) and returns its path.
std::string writeTemporary(const std::string& name, const std::string& bytes);

}  // namespace zanpo::test

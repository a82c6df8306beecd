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

CliResult runCli(const std::vector<std::string>& args, const std::string& input = {});

}  // namespace zanpo::test

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "tests/cli/run_cli.h"

namespace {

TEST(Cli, HelpListsCommandsAndUnknownCommandIsAUsageError) {
  const auto help = zanpo::test::runCli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage:"), std::string::npos);
  const auto bad = zanpo::test::runCli({"no-such-command"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_TRUE(bad.out.empty());
  EXPECT_NE(bad.err.find("no-such-command"), std::string::npos);
  const auto twoLines = zanpo::test::runCli({"no\nsuch"});
  EXPECT_EQ(twoLines.status, 2);
  EXPECT_EQ(std::count(twoLines.err.begin(), twoLines.err.end(), '\n'), 1);
}

// Every command, and a command's subcommand, answers --help with its usage
// on standard output and status 0; the statuses scripts act on are listed.
TEST(Cli, EveryCommandTakesHelp) {
  const auto help = zanpo::test::runCli({"--help"});
  std::set<std::string> names;
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);) {
    const std::string lead = "  zanpo-cli ";
    if (line.rfind(lead, 0) == 0 && line[lead.size()] != '-')
      names.insert(line.substr(lead.size(), line.find(' ', lead.size()) - lead.size()));
  }
  ASSERT_TRUE(names.count("records") && names.count("sign-update")) << help.out;
  for (const std::string& name : names) {
    const auto usage = zanpo::test::runCli({name, "--help"});
    EXPECT_EQ(usage.status, 0) << name;
    EXPECT_EQ(usage.out.rfind("usage: zanpo-cli " + name, 0), 0u) << name;
    EXPECT_TRUE(usage.err.empty()) << name;
  }
  const auto import = zanpo::test::runCli({"records", "import", "--help"});
  EXPECT_EQ(import.status, 0);
  EXPECT_NE(import.out.find("records import FILE..."), std::string::npos);
  for (const char* status : {"  0  ", "  1  ", "  2  ", "  3  records import"})
    EXPECT_NE(help.out.find(status), std::string::npos) << status;
}

// The build date, the one version the program has.
TEST(Cli, VersionIsTheBuildDate) {
  const auto version = zanpo::test::runCli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "zanpo-cli 20150208\n");
}

}  // namespace

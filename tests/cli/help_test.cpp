#include <gtest/gtest.h>

#include <algorithm>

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

// The build date, the one version the program has.
TEST(Cli, VersionIsTheBuildDate) {
  const auto version = zanpo::test::runCli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "zanpo-cli 20150208\n");
}

}  // namespace

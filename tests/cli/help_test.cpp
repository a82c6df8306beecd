#include <gtest/gtest.h>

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
}

}  // namespace

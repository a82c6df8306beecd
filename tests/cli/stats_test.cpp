#include <gtest/gtest.h>

#include "tests/cli/run_cli.h"
#include "tests/core/stats/worked_example.h"

namespace {

TEST(CliStats, PrintsTheReportExactlyAndTakesTheBracketOption) {
  const auto example = zanpo::test::runCli({"stats", "--year", "2015"}, std::string(zanpo::stats::kWorkedExampleInput));
  EXPECT_EQ(example.status, 0);
  EXPECT_EQ(example.out, zanpo::stats::kWorkedExampleReport);
  EXPECT_EQ(example.err, "");

  const auto kept = zanpo::test::runCli({"stats"}, "【06】");
  EXPECT_NE(kept.out.find("〖０１次〗06  (共１码)"), std::string::npos);
  const auto filtered = zanpo::test::runCli({"stats", "--brackets"}, "【06】");
  EXPECT_EQ(filtered.out.rfind("【综合统计】(总次数:０次)\r\n", 0), 0u);

  const auto bad = zanpo::test::runCli({"stats", "--nope"}, "01");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "");
  EXPECT_NE(bad.err.find("usage"), std::string::npos);
}

}  // namespace

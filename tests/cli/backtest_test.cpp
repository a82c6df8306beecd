#include <gtest/gtest.h>

#include "tests/cli/run_cli.h"
#include "tests/support/record_lines_of.h"

namespace zanpo {
namespace {

// 马 holds 01 13 25 37 49 up to 正月初一 of 2015 (19 February) and 02 14 26
// 38 from then on; 红波 is the same every year.
std::string historyFile() {
  return test::writeTemporary("history.Kiv", test::recordFileOf({
                                                 "2015017 20150212 01 02 03 04 05 06 13 马 木",
                                                 "2015018 20150217 01 02 03 04 05 06 14 羊 金",
                                                 "2015019 20150221 01 02 03 04 05 06 14 马 金",
                                                 "2015020 20150224 01 02 03 04 05 06 17 蛇 木",
                                             }));
}

TEST(CliBacktest, OneLinePerDrawOldestFirstThenTheSummary) {
  const auto r = test::runCli({"backtest", historyFile(), "--kill", "红波,马", "--numbers", "17"});
  ASSERT_EQ(r.status, 0) << r.err;
  // 红波: 01 02 07 08 12 13 18 19 23 24 29 30 34 35 40 45 46.
  EXPECT_EQ(r.out,
            "2015017\t20150212\t13\t否\t4\t28\n"
            "2015018\t20150217\t14\t是\t4\t28\n"
            "2015019\t20150221\t14\t否\t4\t28\n"
            "2015020\t20150224\t17\t否\t4\t28\n"
            "特码存活 1/4 期（25%，95%区间 5%–70%），随机基准 57%，最长连错 2 期，当前连错 2 期；"
            "与随手留码没有明显差别\n");

  const auto last = test::runCli({"backtest", historyFile(), "--kill", "马", "--last", "2"});
  ASSERT_EQ(last.status, 0) << last.err;
  EXPECT_EQ(last.out,
            "2015019\t20150221\t14\t否\t5\t45\n"
            "2015020\t20150224\t17\t是\t5\t45\n"
            "特码存活 1/2 期（50%，95%区间 9%–91%），随机基准 92%，最长连错 1 期，当前连错 0 期；"
            "与随手留码没有明显差别\n");
}

TEST(CliBacktest, BadPlansAndRangesAreRefused) {
  const std::string file = historyFile();
  const std::vector<std::string> refused[] = {
      {"backtest", file},
      {"backtest", file, "--kill"},
      {"backtest", file, "--kill", "红波,紫波"},
      {"backtest", file, "--kill", "红波", "--numbers", "5"},
      {"backtest", file, "--kill", "红波", "--numbers", "50"},
      {"backtest", file, "--kill", "红波", "--last", "0"},
      {"backtest", file, "--kill", "红波", "--last", "-3"},
      {"backtest", file, "--kill", "红波", "--week", "2"},
      {"backtest", "--kill", "红波"},
      {"backtest", "/nowhere.Kiv", "--kill", "红波"},
  };
  for (const auto& args : refused) test::expectRefused(args);
}

}  // namespace
}  // namespace zanpo

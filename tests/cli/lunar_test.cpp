#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/run_cli.h"

namespace {

using zanpo::test::runCli;

TEST(CliLunar, PrintsOneTabSeparatedLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"2015-02-08", "2015-02-08\t甲午\t马\t12\t20\t甲午年(马) 腊月二十\n"},
      {"2015-02-19", "2015-02-19\t乙未\t羊\t1\t1\t乙未年(羊) 正月初一\n"},
      {"2020-05-23", "2020-05-23\t庚子\t鼠\t闰4\t1\t庚子年(鼠) 闰四月初一\n"},
      {"2033-12-22", "2033-12-22\t癸丑\t牛\t闰11\t1\t癸丑年(牛) 闰冬月初一\n"},
      {"2016-02-29", "2016-02-29\t丙申\t猴\t1\t22\t丙申年(猴) 正月廿二\n"},
  };
  for (const auto& [date, line] : cases) {
    const auto r = runCli({"lunar", date});
    EXPECT_EQ(r.status, 0) << date << ": " << r.err;
    EXPECT_EQ(r.out, line);
    EXPECT_EQ(r.err, "");
  }
}

TEST(CliLunar, BadInputIsOneLineOnStderrAndStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"lunar"},           {"lunar", "2015-02-29"}, {"lunar", "2015-2-8"},
      {"lunar", "today"},  {"lunar", "2015-02-08\n"}, {"lunar", "2015-02-08", "2015-02-09"},
  };
  for (const auto& args : cases) zanpo::test::expectRefused(args);
}

}  // namespace

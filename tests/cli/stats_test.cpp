#include <gtest/gtest.h>

#include "tests/cli/run_cli.h"

namespace {

TEST(CliStats, PrintsTheReportExactlyAndTakesTheBracketOption) {
  const auto example = zanpo::test::runCli({"stats"}, "01 02 红双 马");
  EXPECT_EQ(example.status, 0);
  EXPECT_EQ(example.out,
            "【综合统计】(总次数:１５次)\r\n"
            "〖００次〗03 04 05 06 07 09 10 11 13 15 16 17 19 20 21 22 23 25 27 28 29 31 32 33 35 36 37 39 41 "
            "42 43 44 45 47 48 49  (共３６码)\r\n"
            "〖０１次〗01 08 12 14 18 24 26 30 34 38 40 46  (共１２码)\r\n"
            "〖０３次〗02  (共１码)\r\n"
            "\r\n"
            "【生肖统计】(总次数:１次)\r\n"
            "〖００次〗鼠 牛 虎 兔 龙 蛇 羊 猴 鸡 狗 猪 \r\n"
            "〖０１次〗马 \r\n"
            "\r\n"
            "【半波统计】(总次数:１次)\r\n"
            "〖００次〗红单 蓝单 蓝双 绿单 绿双 \r\n"
            "〖０１次〗红双 \r\n");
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

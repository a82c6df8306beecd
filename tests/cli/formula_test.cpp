#include <gtest/gtest.h>

#include <algorithm>

#include "tests/cli/run_cli.h"
#include "tests/support/record_lines_of.h"

namespace zanpo {
namespace {

// 正月初一 of 2015 falls on 19 February: the first three draws are in the
// lottery year 2014, the last in 2015.
std::string historyFile() {
  return test::writeTemporary("history.Kiv", test::recordFileOf({
                                                 "2015015 20150207 03 11 24 35 42 08 17 鸡 火",
                                                 "2015016 20150210 09 21 30 44 02 15 26 猪 土",
                                                 "2015017 20150214 07 19 28 33 46 12 25 马 金",
                                                 "2015018 20150221 04 16 27 38 49 10 33 龙 水",
                                             }));
}

// 特+平1 of the draw before: 17+03 = 20 (slot 08, 猪 in 2014), 26+09 = 35
// (slot 11, 猴 in 2014), 25+07 = 32 (slot 08 again, 鼠 in 2015); next, 33+04
// = 37, slot 01, 羊 in 2015.
TEST(CliFormula, OneLinePerJudgedDrawThenTheSummaryAndTheNextKill) {
  const auto r = test::runCli({"formula", historyFile(), "杀肖 特+平1", "--year", "2015"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "2015016\t20150210\t猪\t26\t是\t45\n"
            "2015017\t20150214\t猴\t25\t是\t45\n"
            "2015018\t20150221\t鼠\t33\t是\t45\n"
            "特码存活 3/3 期（100%，95%区间 44%–100%），随机基准 92%，最长连错 0 期，当前连错 0 期；"
            "与随手留码没有明显差别；最长连对 3 期（随手留同样多的码，最长连对通常有 3 期，长到 3 期以上的机会 77%）\n"
            "下期 杀羊（01 13 25 37 49）\n");

  const auto last = test::runCli({"formula", historyFile(), "杀号：特[3]", "--last", "2", "--year", "2015"});
  ASSERT_EQ(last.status, 0) << last.err;
  EXPECT_EQ(last.out,
            "2015018\t20150221\t17\t33\t是\t48\n"
            "特码存活 1/1 期（100%，95%区间 21%–100%），随机基准 98%，最长连错 0 期，当前连错 0 期；"
            "与随手留码没有明显差别；最长连对 1 期（随手留同样多的码，最长连对通常有 1 期，长到 1 期以上的机会 98%）\n"
            "下期 杀26（26）\n");
}

TEST(CliFormula, AFormulaThatDoesNotReadIsRefusedWithWhere) {
  const auto r = test::runCli({"formula", historyFile(), "杀号 (+1)"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "公式第 5 个字：这里应是数字或变量\n");

  const std::string file = historyFile();
  const std::vector<std::string> refused[] = {
      {"formula", file},
      {"formula", file, "杀猪 特"},
      {"formula", file, "杀肖 特", "--last", "0"},
      {"formula", file, "杀肖 特", "--last"},
      {"formula", file, "杀肖 特", "--year", "15"},
      {"formula", file, "杀肖 特", "--top", "3"},
      {"formula", "/nowhere.Kiv", "杀肖 特"},
  };
  for (const auto& args : refused) test::expectRefused(args);
}

TEST(CliRankFormulas, TheTopByPValueThenHowManyWereTried) {
  const auto r = test::runCli({"rank-formulas", historyFile(), "--kind", "杀号", "--top", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Three draws judged, each leaving 48 Numbers: surviving all three has the
  // chance (48/49)³ = 0.940; the formulas that survived two of them, with
  // p = 0.99877, lift every q-value below theirs to about that.
  EXPECT_EQ(r.out,
            "特+0\t3\t3\t98.0%\t0.940\t0.999\n"
            "特+1\t3\t3\t98.0%\t0.940\t0.999\n"
            "共试 441 个公式，没有一个公式明显好于随机：试的公式一多，排在前面的本来就会碰巧看起来不错。\n");

  const auto all = test::runCli({"rank-formulas", historyFile(), "--top", "1000"});
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 442);

  const std::string file = historyFile();
  const std::vector<std::string> refused[] = {
      {"rank-formulas"},
      {"rank-formulas", file, "--kind", "杀猪"},
      {"rank-formulas", file, "--top", "0"},
      {"rank-formulas", file, "--last", "x"},
      {"rank-formulas", file, "--kind"},
      {"rank-formulas", "--kind", "杀肖"},
  };
  for (const auto& args : refused) test::expectRefused(args);
}

}  // namespace
}  // namespace zanpo
